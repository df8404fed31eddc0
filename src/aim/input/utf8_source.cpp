#include "aim/input/utf8_source.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <string_view>
#include <unistd.h>
#include <utility>

#include "aim/core/errors.hpp"
#include "aim/core/name_text.hpp"

namespace veldaro::aim {

namespace {

constexpr std::size_t CHUNK = 1 << 14;
constexpr std::size_t LONGEST_CHARACTER = 4;  // bytes of UTF-8
const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);  // NOLINT: iconv's own failure value

std::string byte_text(char c) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    const auto b = static_cast<std::uint8_t>(c);
    return std::string("0x") + DIGITS[b >> 4] + DIGITS[b & 0xF];
}

}  // namespace

Utf8Source::Utf8Source(int fd, std::string label, TextEncoding encoding)
    : fd_(fd), label_(std::move(label)), encoding_(encoding) {}

Utf8Source::~Utf8Source() {
    if (converter_) iconv_close(static_cast<iconv_t>(converter_));
}

bool Utf8Source::turned_to_windows_1252() { return std::exchange(turned_, false); }

std::size_t Utf8Source::raw_read(char* into, std::size_t room) {
    ssize_t got = 0;
    do {
        got = ::read(fd_, into, room);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw DataError(label_ + ": cannot read: " + std::strerror(errno));
    eof_ = got == 0;
    return static_cast<std::size_t>(got);
}

// More raw bytes after those held, the ones passed on dropped.
void Utf8Source::hold_more() {
    held_.erase(0, held_at_);
    held_at_ = 0;
    const std::size_t old = held_.size();
    held_.resize(old + CHUNK);
    held_.resize(old + raw_read(held_.data() + old, CHUNK));
}

std::size_t Utf8Source::take_held(char* into, std::size_t room) {
    const std::size_t n = std::min(room, held_.size() - held_at_);
    std::memcpy(into, held_.data() + held_at_, n);
    held_at_ += n;
    if (held_at_ == held_.size()) {  // all passed on: the string starts again
        held_.clear();
        held_at_ = 0;
    }
    return n;
}

void Utf8Source::start_decoding(const char* from) {
    const iconv_t converter = iconv_open("UTF-8", from);
    if (converter == NO_CONVERTER) {
        throw DataError(label_ + ": cannot read " + from + ": " + std::strerror(errno));
    }
    converter_ = converter;
}

// A byte-order mark of UTF-16 chooses it and its byte order; UTF-16 chosen
// without one is Windows's, little-endian.
void Utf8Source::start() {
    started_ = true;
    while (held_.size() < 2 && !eof_) hold_more();
    const auto starts = [this](const char* mark) { return held_.compare(0, 2, mark) == 0; };
    const bool little = starts("\xFF\xFE");
    const bool big = starts("\xFE\xFF");
    if (encoding_ == TextEncoding::Found && !little && !big) return;
    switch (encoding_) {
    case TextEncoding::Found:
    case TextEncoding::Utf16:
        held_at_ = little || big ? 2 : 0;
        unit_ = 2;
        start_decoding(big ? "UTF-16BE" : "UTF-16LE");
        break;
    case TextEncoding::Windows1252: start_decoding("WINDOWS-1252"); break;
    case TextEncoding::Latin1: start_decoding("ISO-8859-1"); break;
    case TextEncoding::Utf8: break;
    }
}

std::size_t Utf8Source::read(char* into, std::size_t room) {
    if (!started_) start();
    if (room < LONGEST_CHARACTER) return 0;
    return converter_ ? read_decoded(into, room) : read_utf8(into, room);
}

// Read straight into `into` and checked there: a character cut short by the
// read waits for the next; a byte that is not UTF-8 is passed on by the
// next read, which refuses it or turns to Windows-1252 there.
std::size_t Utf8Source::read_utf8(char* into, std::size_t room) {
    for (;;) {
        std::size_t n = take_held(into, room);
        if (n < room && !eof_) n += raw_read(into + n, room - n);
        if (n == 0) return 0;
        const Utf8Prefix prefix = utf8_prefix(std::string_view(into, n));
        if (prefix.whole == n) return n;
        held_.insert(held_at_, into + prefix.whole, n - prefix.whole);
        if (prefix.whole > 0) return prefix.whole;
        if (prefix.cut_short && !eof_) continue;
        if (encoding_ == TextEncoding::Utf8) {
            throw ParseError("byte " + byte_text(held_[held_at_]) +
                             " is not UTF-8: give --encoding windows-1252 or latin-1 for this file");
        }
        turned_ = true;
        start_decoding("WINDOWS-1252");
        return read_decoded(into, room);
    }
}

// What iconv cannot decode: a byte Windows-1252 leaves undefined is its C1
// control, as browsers read it; a bad unit of UTF-16 is U+FFFD.
bool Utf8Source::put_replacement(char*& out, std::size_t& out_left) {
    if (out_left < LONGEST_CHARACTER) return false;
    const auto b = static_cast<std::uint8_t>(held_[held_at_]);
    const std::string replacement = unit_ == 1 ? std::string{'\xC2', static_cast<char>(b)} : "\xEF\xBF\xBD";
    std::memcpy(out, replacement.data(), replacement.size());
    out += replacement.size();
    out_left -= replacement.size();
    held_at_ = std::min(held_.size(), held_at_ + unit_);
    return true;
}

std::size_t Utf8Source::read_decoded(char* into, std::size_t room) {
    char* out = into;
    std::size_t out_left = room;
    for (;;) {
        if (held_at_ == held_.size() && !eof_) hold_more();
        if (held_at_ == held_.size()) return room - out_left;
        char* in = held_.data() + held_at_;
        std::size_t in_left = held_.size() - held_at_;
        const std::size_t done = iconv(static_cast<iconv_t>(converter_), &in, &in_left, &out, &out_left);
        const int error = errno;
        held_at_ = static_cast<std::size_t>(in - held_.data());
        const std::size_t produced = room - out_left;
        const bool failed = done == static_cast<std::size_t>(-1);
        if (failed && error == EINVAL && !eof_) {
            hold_more();  // a character cut short by the read
            continue;
        }
        if (failed && error != E2BIG && put_replacement(out, out_left)) continue;
        if (failed || produced > 0) return produced;
    }
}

}  // namespace veldaro::aim
