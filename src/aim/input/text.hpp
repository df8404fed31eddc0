// The small text helpers of the readers.
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// The text without the `blanks` at either end.
std::string_view trimmed(std::string_view text, std::string_view blanks = " \t");

// ASCII letters in upper case, every other byte as it is.
char ascii_upper(char c);
std::string ascii_upper(std::string_view text);

}  // namespace veldaro::aim
