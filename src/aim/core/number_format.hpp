// Numbers as text with '.' as the decimal point whatever the locale.
#pragma once

#include "aim/core/part.hpp"

#include <string>

namespace veldaro::aim {

// Fixed notation with this many decimals; a value that rounds to zero is
// written without a minus sign.
std::string format_fixed(double value, int decimals);
void append_fixed(std::string& out, double value, int decimals);
// The fewest digits that read back as the same double ("90.0000001").
std::string format_shortest(double value);

}  // namespace veldaro::aim
