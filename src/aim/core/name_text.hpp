// Satellite and site names as UTF-8 for the output. A list written today is
// UTF-8 and passes unchanged; a list from a PC of the 1990s is in its
// character set (code page 437), whose bytes are shown as their glyphs, but
// for the controls (0 to 31 and 127), which stay the controls they are.
#pragma once

#include "aim/core/part.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace veldaro::aim {

// The longest start of `text` in whole UTF-8 characters (no overlong form,
// surrogate or code point past U+10FFFF).
struct Utf8Prefix {
    std::size_t whole = 0;   // bytes of whole characters
    bool cut_short = false;  // the rest begins a character the end cuts short; else a bad byte
};
Utf8Prefix utf8_prefix(std::string_view text);
bool is_utf8(std::string_view bytes);
std::string name_as_utf8(std::string_view bytes);
// Characters (code points) of UTF-8 text, for aligning columns.
std::size_t text_width(std::string_view utf8);

}  // namespace veldaro::aim
