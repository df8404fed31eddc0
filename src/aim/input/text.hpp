// The small text helpers of the readers, and the lines of a small data file
// written by hand: one value per line, blank lines and `#` comments between them.
#pragma once

#include "aim/input/part.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace veldaro::aim {

// The text without the `blanks` at either end.
std::string_view trimmed(std::string_view text, std::string_view blanks = " \t");

// ASCII letters in upper case, every other byte as it is.
char ascii_upper(char c);
std::string ascii_upper(std::string_view text);

// `each(line, number)` for every line that holds data, numbered from 1 as
// an editor counts them, the line without its blanks and the CR of a CR LF
// end; blank lines and lines whose first non-blank is `#` are passed over,
// and so are byte-order marks before the first line.
void for_each_data_line(std::string_view text, const std::function<void(std::string_view, int)>& each);

}  // namespace veldaro::aim
