// The powers of ten behind the number text and the number reader, checked
// against 113-bit references computed here from series.
#include "textio/power_of_ten.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace veldaro {
namespace {

using Quad = __float128;

Quad quad_abs(Quad x) { return x < 0 ? -x : x; }

// atanh(1/n) by its series, which converges geometrically.
Quad atanh_inverse(int n) {
    const Quad x = Quad(1) / n;
    const Quad x2 = x * x;
    Quad term = x;
    Quad sum = 0;
    for (int k = 1; k < 200; k += 2) {
        sum += term / k;
        term *= x2;
    }
    return sum;
}

// ln 2 = 2 atanh(1/3); 10 = 2^3 × 5/4, and ln(5/4) = 2 atanh(1/9).
const Quad LN2 = 2 * atanh_inverse(3);
const Quad LN10 = 3 * LN2 + 2 * atanh_inverse(9);

// 2^x for 0 <= x < 1/2 by the exponential series of x ln 2.
Quad quad_exp2(Quad x) {
    const Quad y = x * LN2;
    Quad term = 1;
    Quad sum = 1;
    for (int n = 1; n < 40; ++n) {
        term = term * y / n;
        sum += term;
    }
    return sum;
}

Quad quad_power_of_ten(int k) {
    Quad result = 1;
    Quad base = k < 0 ? Quad(1) / 10 : Quad(10);
    for (unsigned n = static_cast<unsigned>(k < 0 ? -k : k); n != 0; n >>= 1) {
        if (n & 1u) result *= base;
        base *= base;
    }
    return result;
}

TEST(PowerOfTen, ConstantsAreTheNearest64BitValues) {
    // Conversion from 113 bits rounds to nearest; neither constant lies near
    // a halfway point, so the reference's last-bit error cannot matter.
    EXPECT_EQ(LOG2_10, static_cast<Extended>(LN10 / LN2));
    EXPECT_EQ(LOG10_2, static_cast<Extended>(LN2 / LN10));
}

TEST(PowerOfTen, TableHoldsEveryPowerUpTo10To18Exactly) {
    std::uint64_t exact = 1;
    for (int k = 0; k < EXACT_POWERS; ++k) {
        SCOPED_TRACE(k);
        const PowerOfTen p = power_of_ten(k);
        EXPECT_EQ(p.exponent, 0);
        EXPECT_EQ(p.significand, static_cast<Extended>(exact));
        EXPECT_EQ(static_cast<std::uint64_t>(p.significand), exact);
        exact *= 10;
    }
}

// 2^(f/2) must lie within one unit of the 64th bit: in [1, sqrt 2) that unit is 2^-63.
TEST(PowerOfTen, HalfPowerOfTwoIsWithinOneUnitOfThe64thBit) {
    const Quad unit = Quad(1) / (Quad(UINT64_C(1) << 62) * 2);
    Quad worst = 0;
    auto check = [&](Extended f) {
        const Quad error = quad_abs(Quad(half_power_of_two(f)) - quad_exp2(Quad(f) / 2)) / unit;
        if (error > worst) worst = error;
        EXPECT_LT(static_cast<double>(error), 1.0) << "f = " << static_cast<double>(f);
    };
    // Every fraction the powers of ten meet, over and beyond the extended range.
    for (int k = -5000; k <= 5000; ++k) {
        const Extended t = static_cast<Extended>(k) * LOG2_10;
        check(t - std::floor(t));
    }
    std::mt19937_64 random(99);
    for (int i = 0; i < 20000; ++i) check(std::ldexp(static_cast<Extended>(random()), -64));
    check(0);
    check(1 - 0x1p-64L);
    // A correctly rounded result would stay within half a unit; allow the one.
    EXPECT_LT(static_cast<double>(worst), 1.0);
}

// The computed powers are as good as their rounded exponent t allows:
// relative error within |t| units of 2^-63 plus a few roundings.
TEST(PowerOfTen, ComputedPowersFollowTheRoundedExponent) {
    for (int k = -4900; k <= 4900; ++k) {
        if (k >= 0 && k < EXACT_POWERS) continue;
        SCOPED_TRACE(k);
        const PowerOfTen p = power_of_ten(k);
        EXPECT_GE(p.significand, 1);
        EXPECT_LE(p.significand, 2);
        const Quad exact = quad_power_of_ten(k);
        const Quad value = Quad(std::ldexp(p.significand, p.exponent));
        const Quad t = Quad(static_cast<Extended>(k)) * Quad(LOG2_10);
        const Quad bound = (quad_abs(t) * 2 + 8) / (Quad(UINT64_C(1) << 62) * 2);
        EXPECT_LT(static_cast<double>(quad_abs(value - exact) / exact), static_cast<double>(bound));
    }
}

}  // namespace
}  // namespace veldaro
