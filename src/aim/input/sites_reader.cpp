#include "aim/input/sites_reader.hpp"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "aim/geometry/data_error.hpp"
#include "aim/input/data_files.hpp"

namespace veldaro::aim {

SitesReader::SitesReader(int fd, std::string label) : fd_(fd), label_(std::move(label)) {}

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

void SitesReader::skip_byte_order_mark() {
    started_ = true;
    static constexpr unsigned char MARK[] = {0xEF, 0xBB, 0xBF};
    for (const unsigned char b : MARK) {
        if (peek() != b) return;  // a partial mark is left as data, to be refused
        get();
    }
}

bool SitesReader::next(CsvRecord& record) {
    if (!started_) skip_byte_order_mark();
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
            if (c >= 0 && c != ',' && c != '\n') fail(line_, "text after the closing quote of a field");
        } else {
            while (c >= 0 && c != ',' && c != '\n') {
                if (c == '\r' && peek() == '\n') {
                    c = get();
                    break;
                }
                field += static_cast<char>(c);
                c = get();
            }
        }
        record.fields.push_back(std::move(field));
        field.clear();
        if (c != ',') return true;
    }
}

}  // namespace veldaro::aim
