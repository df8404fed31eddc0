// The PC character set (code page 437): each of the 256 codes shown as its
// glyph in UTF-8, and typed Unicode characters taken back to their codes.
#pragma once

#include "platform/platform_only.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace veldaro {

// The glyph of a screen code as UTF-8. Code 0 shows as a blank cell.
std::string_view cp437_to_utf8(std::uint8_t code);

// The code whose glyph is this character, if the set has it.
std::optional<std::uint8_t> cp437_from_unicode(char32_t ch);

}  // namespace veldaro
