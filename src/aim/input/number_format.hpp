// Numbers as text with '.' as the decimal point whatever the locale.
#pragma once

#include "aim/input/part.hpp"

#include <string>

namespace veldaro::aim {

// Fixed notation with this many decimals; a value that rounds to zero is
// written without a minus sign.
std::string format_fixed(double value, int decimals);
void append_fixed(std::string& out, double value, int decimals);

}  // namespace veldaro::aim
