// A column heading as words to match: in lower case (Unicode's simple case
// folding for the Latin, Greek and Cyrillic letters a European sheet
// holds: "LÄNGENGRAD" is "längengrad"), split where a sheet's headings
// part a word from its unit or datum: blanks, '_', '-', '/', ',', ':',
// brackets, and around a degree sign ("Lat °", "Height [m]", "Height_km").
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace veldaro::aim {

// The text in lower case; bytes that are not UTF-8 as they are.
std::string case_folded(std::string_view text);
// The folded heading's words; a degree sign (° or º) is a word "°".
std::vector<std::string> heading_words(std::string_view heading);

}  // namespace veldaro::aim
