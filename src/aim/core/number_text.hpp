// Numbers as text, '.' as the decimal point whatever the locale: the one
// reader of a number written as text, and the writer every output's
// numbers go through (its integer digits in fixed_digits, a column's at
// once in fixed_rows).
#pragma once

#include "aim/core/part.hpp"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace veldaro::aim {

// General: also an exponent ("1e3"). Fixed: digits and a point only.
enum class NumberForm { General, Fixed };

// The whole text as one finite number from `low` to `high`, both included,
// a sign '+' or '-' allowed in front as a latitude has it; nothing for any
// other text (an empty one, blanks, two signs, a number too large for a
// double, "inf", "nan"). Each caller says why in its words.
std::optional<double> read_number(std::string_view text, NumberForm form = NumberForm::General,
                                  double low = std::numeric_limits<double>::lowest(),
                                  double high = std::numeric_limits<double>::max());

// Fixed notation with this many decimals; a value that rounds to zero is
// written without a minus sign.
std::string format_fixed(double value, int decimals);
void append_fixed(std::string& out, double value, int decimals);
// The fewest digits that read back as the same double ("90.0000001").
std::string format_shortest(double value);

}  // namespace veldaro::aim
