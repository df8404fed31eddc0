#include "aim/core/name_safety.hpp"

#include <cstdint>

#include "aim/core/name_text.hpp"

namespace veldaro::aim {

namespace {

constexpr std::uint32_t DEL = 0x7F, TAB = 0x09, LINE_FEED = 0x0A;

struct Character {
    std::uint32_t code = 0;
    std::size_t bytes = 0;  // 0: the byte begins no UTF-8 character
};

std::size_t utf8_length(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

Character character_at(std::string_view text, std::size_t i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const std::size_t n = utf8_length(lead);
    if (n == 0 || utf8_prefix(text.substr(i, n)).whole != n) return {};
    std::uint32_t code = n == 1 ? lead : lead & (0x3FU >> (n - 1));
    for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3FU);
    return {code, n};
}

bool hidden(std::uint32_t c, bool keep_line_feeds) {
    if (c < 0x20) return c != TAB && !(keep_line_feeds && c == LINE_FEED);
    if (c < DEL) return false;
    return c <= 0x9F || c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFFFE || c == 0xFFFF;
}

void append_hex(std::string& out, std::uint32_t value, int digits) {
    constexpr std::string_view HEX = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += HEX[(value >> shift) & 0xFU];
}

std::string shown(std::string_view text, bool keep_line_feeds) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Character c = character_at(text, i);
        if (c.bytes == 0) {
            out += "\\x";
            append_hex(out, static_cast<std::uint8_t>(text[i]), 2);
            ++i;
            continue;
        }
        if (hidden(c.code, keep_line_feeds)) {
            out += "\\u";
            append_hex(out, c.code, 4);
        } else {
            out.append(text.substr(i, c.bytes));
        }
        i += c.bytes;
    }
    return out;
}

}  // namespace

std::string shown_name(std::string_view text) { return shown(text, false); }

std::string shown_lines(std::string_view text) { return shown(text, true); }

}  // namespace veldaro::aim
