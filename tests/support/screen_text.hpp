// Reading the console model in tests: a row's characters as a string.
#pragma once

#include <string>

#include "textio/console.hpp"

namespace veldaro::testing {

// The character codes of columns 1 to width of `row`, trailing blanks removed.
std::string row_text(const Console& console, int row);

// True when every cell of the screen is a blank with the text attribute.
bool screen_blank(const Console& console);

}  // namespace veldaro::testing
