#include "aim/output/kept_columns.hpp"

#include "aim/core/name_safety.hpp"
#include "aim/core/name_text.hpp"
#include "aim/output/csv_output.hpp"

namespace veldaro::aim {

namespace {

// A kept column's bytes as csv text and as text for a terminal (control
// characters shown), as for names; json escapes its own.
std::string kept_csv_text(std::string_view bytes) { return name_as_utf8(bytes); }
std::string kept_shown_text(std::string_view bytes) { return shown_name(name_as_utf8(bytes)); }

}  // namespace

std::string kept_csv_header(const std::vector<std::string>& names) {
    std::string header;
    for (const std::string& name : names) {
        append_csv_field(header, kept_csv_text(name));
        header += ',';
    }
    return header;
}

void append_kept_csv(std::string& out, const KeptFields& kept) {
    for (const std::string& value : kept.values) {
        append_csv_field(out, kept_csv_text(value));
        out += ',';
    }
}

void add_kept_json(nlohmann::ordered_json& doc, const KeptFields& kept) {
    if (!kept.names || kept.values.empty()) return;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < kept.values.size(); ++i) fields[name_as_utf8(kept.names->at(i))] = name_as_utf8(kept.values[i]);
    doc["fields"] = std::move(fields);
}

void append_kept_line(std::string& out, const KeptFields& kept) {
    if (!kept.names || kept.values.empty()) return;
    out += "Columns       ";
    for (std::size_t i = 0; i < kept.values.size(); ++i) {
        out += (i == 0 ? "" : ", ") + kept_shown_text(kept.names->at(i)) + ": " + kept_shown_text(kept.values[i]);
    }
    out += '\n';
}

}  // namespace veldaro::aim
