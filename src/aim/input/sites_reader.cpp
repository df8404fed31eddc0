#include "aim/input/sites_reader.hpp"

#include <algorithm>

#include "aim/core/errors.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

SitesReader::SitesReader(int fd, std::string label, std::optional<char> delimiter, TextEncoding encoding,
                         std::function<void(const std::string&)> note)
    : label_(std::move(label)), source_(fd, label_, encoding), note_(std::move(note)), delimiter_(delimiter) {}

namespace {

// The delimiter a first line uses most, outside quotes.
char delimiter_of(std::string_view line) {
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    std::size_t tabs = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        commas += c == ',' ? 1U : 0U;
        semicolons += c == ';' ? 1U : 0U;
        tabs += c == '\t' ? 1U : 0U;
    }
    if (tabs > 0 && tabs >= commas && tabs >= semicolons) return '\t';
    if (semicolons > 0 && semicolons >= commas) return ';';
    return ',';
}

}  // namespace

// UTF-8 from the source; the line of a reading refused or turned is the
// one begun, since the source stops before such a byte.
std::size_t SitesReader::take(char* into, std::size_t room) {
    std::size_t got = 0;
    try {
        got = source_.read(into, room);
    } catch (const ParseError& e) {
        fail(line_, e.what());
    }
    if (source_.turned_to_windows_1252() && note_) {
        note_(label_ + ":" + std::to_string(line_) + ": not UTF-8: read as Windows-1252 from here on "
              "(as Excel writes its CSV); give --encoding to choose");
    }
    return got;
}

// More bytes after those held; false at the end or with the buffer full.
bool SitesReader::read_more() {
    if (eof_ || end_ == buffer_.size()) return false;
    const std::size_t got = take(buffer_.data() + end_, buffer_.size() - end_);
    end_ += got;
    eof_ = got == 0 && source_.at_end();
    return got > 0;
}

// The first line that holds more than blanks, held whole (up to the
// buffer's size), for its delimiter: a line of blanks and tabs alone is an
// empty row, and its tabs say nothing of the columns below it.
void SitesReader::read_first_line() {
    const auto first_line = [this] {
        std::string_view held(buffer_.data() + begin_, end_ - begin_);
        for (;;) {
            const std::size_t end = held.find_first_of("\r\n");
            if (end == std::string_view::npos || held.substr(0, end).find_first_not_of(" \t") != std::string_view::npos) {
                return held;
            }
            held.remove_prefix(end + 1);
        }
    };
    while (first_line().find_first_of("\r\n") == std::string_view::npos && read_more()) {
    }
    const std::string_view line = first_line();
    delimiter_ = delimiter_of(line.substr(0, line.find_first_of("\r\n")));
}

// Excel's first line "sep=;" (quoted, too, as some programs write it)
// names the delimiter; it is no row of the sheet. A delimiter given wins.
void SitesReader::take_separator_line() {
    constexpr std::size_t LONGEST = 8;  // "\"sep=;\"\r\n"
    while (end_ - begin_ < LONGEST && read_more()) {
    }
    std::string_view held(buffer_.data() + begin_, std::min(end_ - begin_, LONGEST));
    const bool quoted = held.starts_with('"');
    if (quoted) held.remove_prefix(1);
    if (held.size() < 5 || ascii_upper(held.substr(0, 4)) != "SEP=") return;
    const char named = held[4];
    std::string_view rest = held.substr(5);
    if (named == '"' || named == '\r' || named == '\n') return;
    if (quoted && !rest.starts_with('"')) return;
    if (quoted) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() != '\r' && rest.front() != '\n') return;
    if (!delimiter_) delimiter_ = named;
    for (std::size_t taken = held.size() - rest.size() + (quoted ? 1 : 0); taken > 0; --taken) get();
    get_line_end(get());
}

void SitesReader::start() {
    started_ = true;
    skip_byte_order_mark();
    take_separator_line();
    if (!delimiter_) read_first_line();
}

int SitesReader::peek() {
    if (begin_ == end_ && !eof_) {
        const std::size_t got = take(buffer_.data(), buffer_.size());
        begin_ = 0;
        end_ = got;
        eof_ = got == 0;
    }
    return begin_ == end_ ? -1 : static_cast<unsigned char>(buffer_[begin_]);
}

// A CR alone ends a line as LF does; the CR of CR LF is counted with the LF.
int SitesReader::get() {
    const int c = peek();
    if (c < 0) return c;
    ++begin_;
    if (c == '\n' || (c == '\r' && peek() != '\n')) {
        ++line_;
        line_length_ = 0;
    } else if (++line_length_ > LONGEST_LINE_BYTES) {
        fail(line_, "line longer than " + std::to_string(LONGEST_LINE_BYTES) + " bytes");
    }
    // The line end that ends a record is none of its bytes; one in quotes is.
    const bool ends_line = c == '\n' || c == '\r';
    if ((quote_opened_ > 0 || !ends_line) && ++record_length_ > LONGEST_LINE_BYTES) fail_long_record();
    return c;
}

// Line ends in quotes continue a record: without its own bound, a quote
// left open before endless short lines would hold them all.
void SitesReader::fail_long_record() const {
    std::string what = "a record longer than " + std::to_string(LONGEST_LINE_BYTES) + " bytes";
    if (quote_opened_ > 0) {
        what += ", in a quoted field from line " + std::to_string(quote_opened_) +
                " on: is its closing quote missing?";
    }
    fail(record_line_, what);
}

int SitesReader::get_line_end(int c) {
    if (c != '\r') return c;
    if (peek() == '\n') get();
    return '\n';
}

void SitesReader::fail(long line, const std::string& what) const {
    throw DataError(label_ + ":" + std::to_string(line) + ": " + what);
}

void SitesReader::fail_rest_of_line(const std::string& what) {
    const long line = line_;
    for (int c = get_line_end(get()); c >= 0 && c != '\n'; c = get_line_end(get())) {
    }
    throw CsvRowError(label_ + ":" + std::to_string(line) + ": " + what);
}

// A mark twice over is an export tool's fault (a mark written before text
// that had one): read past each, or the first heading would not read as
// a name and its column would be lost.
void SitesReader::skip_byte_order_mark() {
    constexpr std::string_view MARK = "\xEF\xBB\xBF";
    for (;;) {
        peek();
        while (end_ - begin_ < MARK.size() && read_more()) {
        }
        if (!std::string_view(buffer_.data() + begin_, end_ - begin_).starts_with(MARK)) return;
        for (std::size_t i = 0; i < MARK.size(); ++i) get();
    }
}

// The plain bytes up to the next delimiter or line end in the buffer, at
// once: a byte at a time showed in the time of a large batch. It stops
// short of the longest line and record, so that get() finds that error at
// its byte.
void SitesReader::take_plain(std::string& field, char delimiter) {
    const char* const from = buffer_.data() + begin_;
    const std::size_t room = LONGEST_LINE_BYTES - std::max(line_length_, record_length_);
    const char* const to = from + std::min(end_ - begin_, room);
    const char* p = from;
    while (p != to && *p != delimiter && *p != '\n' && *p != '\r') ++p;
    const auto taken = static_cast<std::size_t>(p - from);
    field.append(from, taken);
    begin_ += taken;
    line_length_ += taken;
    record_length_ += taken;
}

bool SitesReader::next(CsvRecord& record) {
    if (!started_) start();
    const char delimiter = *delimiter_;
    while (peek() == '\n' || peek() == '\r') {
        get_line_end(get());
        ++rows_;  // an empty line is an empty row of the sheet
    }
    record.fields.clear();
    record.line = line_;
    record_line_ = line_;
    record_length_ = 0;
    if (peek() < 0) return false;
    record.row = ++rows_;
    std::string field;
    for (;;) {
        int c = get();
        if (c == '"' && field.empty()) {
            quote_opened_ = line_;
            for (;;) {
                c = get();  // a line end in quotes is the field's, as it is
                if (c < 0) fail(quote_opened_, "a quoted field is never closed");
                if (c == '"') {
                    if (peek() != '"') break;
                    get();
                }
                field += static_cast<char>(c);
            }
            quote_opened_ = 0;
            c = get_line_end(get());
            if (c >= 0 && c != delimiter && c != '\n') fail_rest_of_line("text after the closing quote of a field");
        } else {
            c = get_line_end(c);
            while (c >= 0 && c != delimiter && c != '\n') {
                field += static_cast<char>(c);
                take_plain(field, delimiter);
                c = get_line_end(get());
            }
        }
        record.fields.push_back(std::move(field));
        field.clear();
        if (c != delimiter) return true;
    }
}

}  // namespace veldaro::aim
