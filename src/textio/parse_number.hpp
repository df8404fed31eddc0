// The number reader: the one rule for reading a number from text, used for
// keyboard entries and for the items of a list file.
#pragma once

#include <cstddef>
#include <string_view>

#include "textio/arithmetic.hpp"

namespace veldaro {

struct ParsedNumber {
    Extended value;    // 0 when the text is not a number
    std::size_t stop;  // index in the text where reading stopped
    bool valid;        // false when the value is 0 because the text is not a number
};

// Reads one number from text[start] on. "&" selects the radix form (&H, &O,
// &Q, &B, or octal by default), anything else the decimal form: an optional
// sign, at most 18 mantissa digits with one optional point, an optional
// exponent (E or D, either case). Leading blanks are not skipped: the caller
// does that. Never fails; the value is unrounded (64-bit), for the caller's
// single store.
ParsedNumber parse_number_text(std::string_view text, std::size_t start = 0);

}  // namespace veldaro
