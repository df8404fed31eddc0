#include "textio/power_of_ten.hpp"

#include <cmath>

namespace veldaro {

Extended half_power_of_two(Extended f) {
    // On x86-64 exp2l forms 1 + (2^x - 1) with the co-processor's F2XM1; the
    // tests hold it to one unit of the 64th bit against a 113-bit reference.
    return exp2l(f / 2);
}

PowerOfTen power_of_ten(int k) {
    if (k >= 0 && k < EXACT_POWERS) return {POWERS_OF_TEN[static_cast<std::size_t>(k)], 0};
    const Extended t = static_cast<Extended>(k) * LOG2_10;
    const Extended i = std::floor(t);
    const Extended root = half_power_of_two(t - i);  // t - i is exact
    return {root * root, static_cast<int>(i)};
}

}  // namespace veldaro
