// The csv's fixed-decimal formatter as it was before the two-digit one: one
// division by ten per digit and one append per character. Kept here only as
// the reference the new one must match byte for byte, and be faster than.
#pragma once

#include <string>

void reference_append_fixed(std::string& out, double value, int decimals);
