#include "aim/core/name_text.hpp"

#include <cstdint>
#include <cstring>

#include "platform/cp437.hpp"

namespace veldaro::aim {

namespace {

constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

}  // namespace

// Eight plain bytes at a time where they are all ASCII, as most of a sites file is.
Utf8Prefix utf8_prefix(std::string_view text) {
    const char* const p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        std::uint64_t eight = 0;
        if (i + sizeof eight <= n) {
            std::memcpy(&eight, p + i, sizeof eight);
            if ((eight & HIGH_BITS) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const auto b = static_cast<std::uint8_t>(p[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t more = 0;
        std::uint32_t least = 0;
        if ((b & 0xE0) == 0xC0) {
            more = 1;
            least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2;
            least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3;
            least = 0x10000;
        } else {
            return {i, false};
        }
        std::uint32_t cp = b & (0x3FU >> more);
        for (std::size_t k = 1; k <= more; ++k) {
            if (i + k == n) return {i, true};
            const auto c = static_cast<std::uint8_t>(p[i + k]);
            if ((c & 0xC0) != 0x80) return {i, false};
            cp = (cp << 6) | (c & 0x3FU);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {i, false};
        i += more + 1;
    }
    return {n, false};
}

bool is_utf8(std::string_view bytes) { return utf8_prefix(bytes).whole == bytes.size(); }

std::string name_as_utf8(std::string_view bytes) {
    if (is_utf8(bytes)) return std::string(bytes);
    std::string out;
    for (const char c : bytes) {
        // A control is the same character in both: shown (or kept in a
        // file) by the same rule as in a name of UTF-8, not as a PC glyph.
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x20 || b == 0x7F) out += c;
        else out += cp437_to_utf8(b);
    }
    return out;
}

std::size_t text_width(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) {
        if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace veldaro::aim
