// Element sets in the two-line (TLE) and three-line (a name line first)
// forms as CelesTrak and Space-Track serve them: 69 columns a line, each
// field in its columns. Every check the form defines is made: the line's
// number in column 1, the modulo-10 checksum in column 69 (digits, and 1
// for each minus sign, of columns 1 to 68), the same catalogue number on
// both lines, each field's range, the implied-decimal exponent fields, a
// cut or over-long line. The catalogue number is 5 digits or the alpha-5
// form (a letter for the ten-thousands, A = 10 to Z = 33 without I and O,
// up to 339999); a 6-digit one is refused: the form cannot hold it, and
// such objects come as OMM.
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "aim/propagation/element_set.hpp"

namespace veldaro::aim {

// The sets of a file's text, in its order; blank lines between sets are
// passed over and a line may end in CR LF. A DataError at the first fault
// "FILE:LINE: " with the field named by its columns and what it should be.
std::vector<ElementSet> read_tle_sets(std::string_view text, const std::string& file_label);

}  // namespace veldaro::aim
