#include "aim/core/number_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "aim/core/fixed_digits.hpp"
#include "aim/core/fixed_rows.hpp"
#include "aim/core/processor.hpp"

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

// A column's integers, eight, four or one at a time (the processor's
// widest code, AVX2's and the baseline's): each row's digits are its own
// value's (printf's), and a value at a half, too large or not finite is
// left to the correctly rounded path. A count not a multiple of eight ends
// with some four at a time and some alone.
TEST(NumberFormat, AColumnScaledAtOnceWritesEachValuesDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    // In pairs of a value the integers serve and one they must not, either way round.
    std::vector<double> values = {359.994, 0.125, 2.675, -0.004, -89.996, 1e300, -inf, 40432.25,
                                  0,       NAN,   inf,   -0.0,   19999999.994, 2e7, -2e7, 7.5};
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> angle(-400, 400);
    for (int i = 0; i < 1005; ++i) values.push_back(angle(random));
    for (const ProcessorCode code : {ProcessorCode::Fastest, ProcessorCode::FourWide, ProcessorCode::Baseline}) {
        SCOPED_TRACE(code == ProcessorCode::Fastest    ? "fastest"
                     : code == ProcessorCode::FourWide ? "four-wide"
                                                       : "baseline");
        std::vector<std::int32_t> scaled_column(values.size());
        scaled_rows(values.data(), values.size(), 2, scaled_column.data(), code);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double v = values[i];
            const std::int32_t n = scaled_column[i];
            std::array<char, FIXED_DIGITS_STORE> text{};
            const std::string written = n == SCALED_NONE ? format_fixed(v, 2)
                                                         : std::string(text.data(), put_scaled<2>(text.data(), n));
            EXPECT_EQ(written, printf_fixed(v, 2)) << "row " << i << ": " << v;
            // The shortcut's own limits, from the values: finite, below 2e9 scaled, 1e-6 from a half.
            const bool sure = std::isfinite(v) && std::fabs(v) < 2e7 &&
                              std::fabs(std::fabs(v * 100 - std::nearbyint(v * 100)) - 0.5) > 1e-6;
            EXPECT_EQ(n != SCALED_NONE, sure) << "row " << i << ": " << v;
        }
    }
}

// A column's texts stored eight bytes at a time: wherever the comma, the
// sign and the digits take at most eight bytes (and the magnitude is below
// 10^6), the bytes are the comma and printf's text of the integer's value,
// their count the text's; elsewhere, and on the baseline, length 0 leaves
// the number to put_scaled, as it does for decimals the texts are not made
// for (0 and 4 here). Every integer an angle's or a delay's two or three
// decimals give, a sample up to 10^6 and past it, and a count that is not a
// multiple of eight.
TEST(NumberFormat, ShortTextsAreTheCommaAndPrintfsDigits) {
    std::vector<std::int32_t> column = {SCALED_NONE, INT32_MAX, -999'999, 999'999, 1'000'000, -1'000'000, 0};
    for (std::int32_t n = -200'000; n <= 200'000; ++n) column.push_back(n);
    for (std::int32_t n = 200'001; n < 1'000'100; n += 97) {
        column.push_back(n);
        column.push_back(-n);
    }
    const std::size_t rounded_up = (column.size() + 7) / 8 * 8;
    for (const int decimals : {0, 1, 2, 3, 4}) {
        const double power = std::pow(10.0, decimals);
        for (const ProcessorCode code : {ProcessorCode::Fastest, ProcessorCode::Baseline}) {
            SCOPED_TRACE(std::to_string(decimals) +
                         (code == ProcessorCode::Fastest ? " decimals, fastest" : " decimals, baseline"));
            std::vector<std::uint64_t> text(rounded_up);
            std::vector<std::uint8_t> length(rounded_up, 99);
            short_fixed_rows(column.data(), column.size(), decimals, text.data(), length.data(), code);
            const bool stored = code == ProcessorCode::Fastest && has_avx512bw() && decimals >= 1 && decimals <= 3;
            int mismatches = 0;
            for (std::size_t i = 0; i < column.size() && mismatches < 10; ++i) {
                const std::int32_t n = column[i];
                const bool in_range = n > -1'000'000 && n < 1'000'000;
                const std::string expected = in_range ? "," + printf_fixed(n / power, decimals) : "";
                const bool short_enough = stored && in_range && expected.size() <= 8;
                std::string got(reinterpret_cast<const char*>(&text[i]), 8);
                got.resize(length[i]);
                if (short_enough ? got != expected : length[i] != 0) {
                    ++mismatches;
                    ADD_FAILURE() << n << ": " << int{length[i]} << " bytes \"" << got << "\", expected \"" << expected
                                  << '"';
                }
            }
        }
    }
}

}  // namespace
}  // namespace veldaro::aim
