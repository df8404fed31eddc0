#include "aim/input/sites_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "aim/geometry/data_error.hpp"
#include "aim/input/data_files.hpp"

namespace veldaro::aim {

SitesReader::SitesReader(int fd, std::string label, std::optional<char> delimiter)
    : fd_(fd), label_(std::move(label)), delimiter_(delimiter) {}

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

// More bytes after those held; false at the end or with the buffer full.
bool SitesReader::read_more() {
    if (eof_ || end_ == buffer_.size()) return false;
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw DataError(label_ + ": cannot read: " + std::strerror(errno));
    end_ += static_cast<std::size_t>(got);
    eof_ = got == 0;
    return got > 0;
}

// The first line that is not empty, held whole (up to the buffer's size),
// for its delimiter.
void SitesReader::read_first_line() {
    const auto first_line = [this] {
        std::string_view held(buffer_.data() + begin_, end_ - begin_);
        held.remove_prefix(std::min(held.size(), held.find_first_not_of("\r\n")));
        return held;
    };
    while (first_line().find('\n') == std::string_view::npos && read_more()) {
    }
    const std::string_view line = first_line();
    delimiter_ = delimiter_of(line.substr(0, line.find('\n')));
}

void SitesReader::start() {
    started_ = true;
    skip_byte_order_mark();
    if (!delimiter_) read_first_line();
}

int SitesReader::peek() {
    if (begin_ == end_ && !eof_) {
        ssize_t got = 0;
        do {
            got = ::read(fd_, buffer_.data(), buffer_.size());
        } while (got < 0 && errno == EINTR);
        if (got < 0) throw DataError(label_ + ": cannot read: " + std::strerror(errno));
        begin_ = 0;
        end_ = static_cast<std::size_t>(got);
        eof_ = got == 0;
    }
    return begin_ == end_ ? -1 : static_cast<unsigned char>(buffer_[begin_]);
}

int SitesReader::get() {
    const int c = peek();
    if (c >= 0) ++begin_;
    if (c == '\n') {
        ++line_;
        line_length_ = 0;
    } else if (c >= 0 && ++line_length_ > LONGEST_LINE_BYTES) {
        fail(line_, "line longer than " + std::to_string(LONGEST_LINE_BYTES) + " bytes");
    }
    return c;
}

void SitesReader::fail(long line, const std::string& what) const {
    throw DataError(label_ + ":" + std::to_string(line) + ": " + what);
}

void SitesReader::fail_rest_of_line(const std::string& what) {
    const long line = line_;
    for (int c = get(); c >= 0 && c != '\n'; c = get()) {
    }
    throw CsvRowError(label_ + ":" + std::to_string(line) + ": " + what);
}

void SitesReader::skip_byte_order_mark() {
    static constexpr unsigned char MARK[] = {0xEF, 0xBB, 0xBF};
    for (const unsigned char b : MARK) {
        if (peek() != b) return;  // a partial mark is left as data, to be refused
        get();
    }
}

// The plain bytes up to the next delimiter or line end in the buffer, at
// once: a byte at a time showed in the time of a large batch. It stops
// short of the longest line, so that get() finds that error at its byte.
void SitesReader::take_plain(std::string& field, char delimiter) {
    const char* const from = buffer_.data() + begin_;
    const std::size_t room = LONGEST_LINE_BYTES - std::min(line_length_, LONGEST_LINE_BYTES);
    const char* const to = from + std::min(end_ - begin_, room);
    const char* p = from;
    while (p != to && *p != delimiter && *p != '\n' && *p != '\r') ++p;
    const auto taken = static_cast<std::size_t>(p - from);
    field.append(from, taken);
    begin_ += taken;
    line_length_ += taken;
}

bool SitesReader::next(CsvRecord& record) {
    if (!started_) start();
    const char delimiter = *delimiter_;
    while (peek() == '\n' || peek() == '\r') {
        const int c = get();
        if (c == '\r' && peek() != '\n') break;  // a lone CR is data
    }
    record.fields.clear();
    record.line = line_;
    if (peek() < 0) return false;
    std::string field;
    for (;;) {
        int c = get();
        if (c == '"' && field.empty()) {
            const long opened = line_;
            for (;;) {
                c = get();
                if (c < 0) fail(opened, "a quoted field is never closed");
                if (c == '"') {
                    if (peek() != '"') break;
                    get();
                }
                field += static_cast<char>(c);
            }
            c = get();
            if (c == '\r' && peek() == '\n') c = get();
            if (c >= 0 && c != delimiter && c != '\n') fail_rest_of_line("text after the closing quote of a field");
        } else {
            while (c >= 0 && c != delimiter && c != '\n') {
                if (c == '\r' && peek() == '\n') {
                    c = get();
                    break;
                }
                field += static_cast<char>(c);
                take_plain(field, delimiter);
                c = get();
            }
        }
        record.fields.push_back(std::move(field));
        field.clear();
        if (c != delimiter) return true;
    }
}

}  // namespace veldaro::aim
