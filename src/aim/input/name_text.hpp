// Satellite and site names as UTF-8 for the output. A list written today is
// UTF-8 and passes unchanged; a list from a PC of the 1990s is in its
// character set (code page 437), whose bytes are shown as their glyphs.
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

bool is_utf8(std::string_view bytes);
std::string name_as_utf8(std::string_view bytes);
// Characters (code points) of UTF-8 text, for aligning columns.
std::size_t text_width(std::string_view utf8);

}  // namespace veldaro::aim
