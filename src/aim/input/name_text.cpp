#include "aim/input/name_text.hpp"

#include <cstdint>

#include "platform/cp437.hpp"

namespace veldaro::aim {

bool is_utf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        std::size_t more = 0;
        std::uint32_t least = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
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
            return false;
        }
        if (i + more >= bytes.size()) return false;  // cut short
        std::uint32_t cp = b & (0x3F >> more);
        for (std::size_t k = 1; k <= more; ++k) {
            const auto c = static_cast<std::uint8_t>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

std::string name_as_utf8(std::string_view bytes) {
    if (is_utf8(bytes)) return std::string(bytes);
    std::string out;
    for (const char c : bytes) out += cp437_to_utf8(static_cast<std::uint8_t>(c));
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
