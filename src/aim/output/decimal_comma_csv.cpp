#include "aim/output/decimal_comma_csv.hpp"

#include <algorithm>

#include "aim/output/column_model.hpp"

namespace veldaro::aim {

namespace {

// One field of a plain record: its text unquoted, and where the next begins.
struct Field {
    std::string text;
    bool last_of_record = false;
};

Field next_field(std::string_view records, std::size_t& at) {
    Field f;
    if (at < records.size() && records[at] == '"') {
        for (++at; at < records.size(); ++at) {
            if (records[at] != '"') f.text += records[at];
            else if (at + 1 < records.size() && records[at + 1] == '"') f.text += records[++at];
            else break;
        }
        ++at;  // the closing quote
    } else {
        const std::size_t end = std::min(records.find_first_of(",\n", at), records.size());
        f.text = records.substr(at, end - at);
        at = end;
    }
    f.last_of_record = at >= records.size() || records[at] == '\n';
    ++at;  // the comma or the line's end
    return f;
}

void append_text(std::string& out, std::string_view text) {
    if (text.find_first_of(";,\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void append_number(std::string& out, std::string_view text) {
    for (const char c : text) out += c == '.' ? ',' : c;
}

}  // namespace

DecimalCommaCsv::DecimalCommaCsv(std::string_view plain_header) {
    bool kept = true;
    std::size_t at = 0;
    while (at < plain_header.size()) {
        const Field f = next_field(plain_header, at);
        if (f.text == "site") kept = false;
        numeric_.push_back(!kept && !csv_column_of_text(f.text));
        append_text(header_, f.text);
        header_ += f.last_of_record ? '\n' : ';';
    }
}

void DecimalCommaCsv::append(std::string& out, std::string_view plain_records) const {
    std::size_t column = 0;
    std::size_t at = 0;
    while (at < plain_records.size()) {
        const Field f = next_field(plain_records, at);
        if (column < numeric_.size() && numeric_[column]) append_number(out, f.text);
        else append_text(out, f.text);
        out += f.last_of_record ? '\n' : ';';
        column = f.last_of_record ? 0 : column + 1;
    }
}

}  // namespace veldaro::aim
