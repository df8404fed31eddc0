// Number text: the one conversion of a number to decimal text, in its print
// form (sign position, digits, one trailing blank) and its string form (the
// print form less the trailing blank). Every non-integral value, and every
// value from 2^52 up, gets 16 significant digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "textio/arithmetic.hpp"

namespace veldaro {

// The magnitude of x is digits × 10^q. The digits have no leading zero: 16
// for a scaled value (17 only when it rounds up to exactly 10^16), 1 to 16
// for an integer below 2^52. Zero of either sign is " ", "0", q = 0.
struct DecimalDigits {
    char sign;  // '-' or ' '
    std::array<char, 17> digits;
    int count;
    int q;
};

// Raises ERR_OVERFLOW at `place` for an infinity or a NaN.
DecimalDigits decimal_digits(Extended x, Place place);

// At most 24 characters for every single-precision and 16-bit value; one more
// only for an extended value whose decimal exponent needs a fourth digit.
inline constexpr std::size_t NUMBER_TEXT_CAPACITY = 25;

// The print form, held in place: no allocation.
struct NumberText {
    std::array<char, NUMBER_TEXT_CAPACITY> chars;
    std::uint8_t length;
    std::string_view view() const { return {chars.data(), length}; }
};

// Both raise ERR_OVERFLOW at `place` for a value that is not finite.
NumberText number_text(Extended x, Place place);
std::string number_string(Extended x, Place place);

}  // namespace veldaro
