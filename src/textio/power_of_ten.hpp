// Powers of ten at the working precision, shared by the number text and the
// number reader so that both scale by exactly the same values.
#pragma once

#include <array>

#include "textio/arithmetic.hpp"

namespace veldaro {

// 10^0 to 10^18: every one is exact in a 64-bit significand.
inline constexpr int EXACT_POWERS = 19;
inline constexpr std::array<Extended, EXACT_POWERS> POWERS_OF_TEN = [] {
    std::array<Extended, EXACT_POWERS> table{};
    Extended p = 1.0L;
    for (Extended& entry : table) {
        entry = p;
        p *= 10.0L;
    }
    return table;
}();

// log2 10 and log10 2, each rounded to 64 significant bits (the
// co-processor's own constants).
inline constexpr Extended LOG2_10 = 0xD49A784BCD1B8AFEp-62L;
inline constexpr Extended LOG10_2 = 0x9A209A84FBCFF799p-65L;

// 10^k as significand × 2^exponent. Kept apart so that a caller can apply the
// power of two separately: 10^k itself may lie outside the extended range.
struct PowerOfTen {
    Extended significand;
    int exponent;
};

// For 0 <= k <= 18 the exact table entry (exponent 0). Otherwise, with
// t = k × log2 10 rounded to 64 bits, i = floor(t) and f = t - i:
// (2^(f/2))² rounded to 64 bits, and i.
PowerOfTen power_of_ten(int k);

// 2^(f/2) for 0 <= f < 1, within one unit of the 64th significant bit.
Extended half_power_of_two(Extended f);

}  // namespace veldaro
