#include "aim/input/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace veldaro::aim {
namespace {

// The C library's printf rounds the exact binary value correctly; a value
// that rounds to zero is written without its minus sign.
std::string printf_fixed(double value, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string s = buffer;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

TEST(NumberFormat, WritesTheCorrectlyRoundedDigits) {
    const std::pair<double, int> cases[] = {
        {170.283, 2}, {-7.978, 2}, {0.005, 2}, {0.015, 2}, {0.125, 2}, {0.375, 2}, {-0.001, 2}, {-0.0, 2},
        {359.999, 2}, {41680.15, 1}, {35.0833333333, 6}, {-106.6166666667, 6}, {1600, 1}, {0.5, 0},
        {1.5, 0}, {2.5, 0}, {1e300, 2}, {-2e9, 2}, {123456789.125, 2}, {1e-7, 6},
    };
    for (const auto& [value, decimals] : cases) {
        EXPECT_EQ(format_fixed(value, decimals), printf_fixed(value, decimals)) << value << " to " << decimals;
    }
}

TEST(NumberFormat, AgreesWithPrintfOverManyValues) {
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> angle(-400, 400);
    std::uniform_real_distribution<double> range(30000, 45000);
    // Every count of whole digits, 1 to 11, on either side of the integer shortcut's limit.
    std::uniform_real_distribution<double> magnitude(-3, 11);
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 10; ++i) {
        const int decimals = i % 7;
        const double value = i % 2 ? angle(random) : range(random);
        const double any = std::copysign(std::pow(10.0, magnitude(random)), angle(random));
        for (const double v : {value, any}) {
            if (format_fixed(v, decimals) != printf_fixed(v, decimals)) {
                ++mismatches;
                ADD_FAILURE() << v << " to " << decimals;
            }
        }
        // Values exactly at a half of the last place, where the shortcut must not decide.
        const double tie = (std::floor(value * 100) + 0.5) / 100;
        if (format_fixed(tie, 2) != printf_fixed(tie, 2)) {
            ++mismatches;
            ADD_FAILURE() << "tie " << tie;
        }
    }
}

}  // namespace
}  // namespace veldaro::aim
