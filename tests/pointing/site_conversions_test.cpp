#include "pointing/site.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "support/expect_error.hpp"
#include "textio/arithmetic.hpp"
#include "textio/errors.hpp"

namespace veldaro {
namespace {

using testing::error_thrown;

constexpr Place kPlace = 60101;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// A value written with 9 significant digits names exactly one single; the
// language's own rounding finds it.
std::uint32_t single_bits(Extended decimal) { return bits(static_cast<float>(decimal)); }

// The bit patterns are checked where the constants are defined.
TEST(PiSingle, IsOneUlpBelowPiAtThePublishedValues) {
    EXPECT_EQ(bits(PI_SINGLE) + 1, bits(static_cast<float>(3.14159265358979323846L)));
    EXPECT_EQ(single_bits(3.14159250259399414L), bits(PI_SINGLE));
    EXPECT_EQ(single_bits(1.57079625129699707L), bits(HALF_PI_SINGLE));
}

TEST(DmsToDegrees, WorkedValues) {
    struct Row { const char* name; float d, m, s; Extended expected; };
    const Row rows[] = {
        {"35 5 0", 35, 5, 0, 35.0833321L},
        {"106 37 0", 106, 37, 0, 106.616669L},
        {"-35 5 0 keeps the minutes positive", -35, 5, 0, -34.9166679L},
        {"-35 -5 0", -35, -5, 0, -35.0833321L},
        {"fraction of a degree", 35.5f, 0, 0, 35.5L},
        {"minutes beyond 60", 35, 75, 0, 36.25L},
        {"zero", 0, 0, 0, 0.0L},
        {"one minute", 0, 1, 0, 0.0166666675L},
        {"east longitude", -10, 0, 0, -10.0L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bits(dms_to_degrees({row.d, row.m, row.s})), single_bits(row.expected));
    }
}

// Only the result is rounded to single. For these inputs a single rounding
// of each intermediate would land on a neighbouring single; a computation in
// double (close enough to extended here) is the reference.
TEST(Conversions, OnlyTheResultIsRoundedToSingle) {
    struct Row { const char* name; float got; double reference; float per_step_single; };
    const Row rows[] = {
        {"dms 0 1 7", dms_to_degrees({0, 1, 7}), (1 / 60.0 + 0) + 7 / 3600.0,
         (float)((float)(1 / 60.0f) + (float)(7 / 3600.0f))},
        {"dms 0 2 14", dms_to_degrees({0, 2, 14}), (2 / 60.0 + 0) + 14 / 3600.0,
         (float)((float)(2 / 60.0f) + (float)(14 / 3600.0f))},
        {"degrees_to_radians 0.07", degrees_to_radians(0.07f),
         double{PI_SINGLE} * (double{0.07f} / 180), PI_SINGLE * (0.07f / 180)},
        {"radians_to_degrees 0.025", radians_to_degrees(0.025f),
         (180 * double{0.025f}) / double{PI_SINGLE}, (180 * 0.025f) / PI_SINGLE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bits(row.got), bits(static_cast<float>(row.reference)));
        EXPECT_NE(bits(row.got), bits(row.per_step_single));
    }
}

TEST(AngleConversions, WorkedValues) {
    struct Row { const char* name; float (*convert)(float); float in; Extended expected; };
    const Row rows[] = {
        {"latitude of the example site", degrees_to_radians, dms_to_degrees({35, 5, 0}),
         0.612319648L},
        {"zero latitude", degrees_to_radians, 0, 0.0L},
        {"half turn in degrees", degrees_to_radians, 180, 3.14159250259399414L},
        {"ninety degrees", degrees_to_radians, 90, 1.57079625129699707L},
        {"quarter turn", radians_to_degrees, HALF_PI_SINGLE, 90.0L},
        {"half turn", radians_to_degrees, PI_SINGLE, 180.0L},
        {"negative quarter turn", radians_to_degrees, -HALF_PI_SINGLE, -90.0L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bits(row.convert(row.in)), single_bits(row.expected));
    }
}

TEST(AngleConversions, OverflowAtTheStoreIsLeftForTheStatementEnd) {
    ArithmeticState arith;
    arithmetic_reset(arith);
    dms_to_degrees({3.4e38f, 3.4e38f, 0});
    const RunError e = error_thrown([&] { statement_end_check(arith, kPlace); }, RunError(0, 0));
    EXPECT_EQ(e.number, ERR_OVERFLOW);
    EXPECT_EQ(e.place, kPlace);
    degrees_to_radians(3.4e38f);
    radians_to_degrees(1e30f);
    EXPECT_NO_THROW(statement_end_check(arith, kPlace));
}

}  // namespace
}  // namespace veldaro
