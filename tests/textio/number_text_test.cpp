// The number text of single values, checked to the last character, and the
// digits checked against the exact decimal value of each single.
#include "textio/number_text.hpp"

#include "support/expect_error.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace veldaro {
namespace {

using testing::error_thrown;

constexpr Place kPlace = 60701;

float single(std::uint32_t bits) { return std::bit_cast<float>(bits); }

TEST(NumberText, PrintAndStringFormsOfSingleValues) {
    struct Row { std::uint32_t bits; const char* print; };
    const Row rows[] = {
        {0x00000000u, " 0 "},
        {0x80000000u, " 0 "},
        {0x3F800000u, " 1 "},
        {0xBF800000u, "-1 "},
        {0x3F000000u, " .5 "},
        {0xBF000000u, "-.5 "},
        {0x3DCCCCCDu, " .1000000014901161 "},
        {0x3DCCCCCCu, " 9.999999403953552E-002 "},
        {0x3D800000u, " 6.25E-002 "},
        {0x3D4CCCCDu, " 5.000000074505806E-002 "},
        {0xBD4CCCCDu, "-5.000000074505806E-002 "},
        {0x3727C5ACu, " 9.999999747378752E-006 "},
        {0x4144CCCDu, " 12.30000019073486 "},
        {0x420C7E6Bu, " 35.12345504760742 "},
        {0x42F6E9D5u, " 123.4567031860352 "},
        {0x433774EBu, " 183.4567108154297 "},
        {0xC0A9999Au, "-5.300000190734863 "},
        {0x42C90000u, " 100.5 "},
        {0x42C80000u, " 100 "},
        {0x43B40000u, " 360 "},
        {0x4B18967Fu, " 9999999 "},
        {0x4B189680u, " 10000000 "},
        {0x4B800000u, " 16777216 "},
        {0x58635FA9u, " 999999986991104 "},
        {0x59800000u, " 4503599627370496 "},  // 2^52: scaled, 16 digits, no point
        {0x5A000000u, " 9007199254740992 "},
        {0x5A0E1BCAu, " 1.000000027256422E+016 "},
        {0x7F7FC99Eu, " 3.399999952144364E+038 "},
        {0x3F800080u, " 1.000015258789062 "},  // tie, down to the even 2
        {0x3F800180u, " 1.000045776367188 "},  // tie, up to the even 8
        {0x3E800000u, " .25 "},
        {0x3F400000u, " .75 "},
        {0x3FC00000u, " 1.5 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.print);
        const NumberText text = number_text(single(row.bits), kPlace);
        EXPECT_EQ(text.view(), std::string_view(row.print));
        const std::string print = row.print;
        EXPECT_EQ(number_string(single(row.bits), kPlace), print.substr(0, print.size() - 1));
    }
}

TEST(NumberText, DecimalDigitsOfZeroIntegersAndScaledValues) {
    struct Row { const char* name; Extended x; char sign; const char* digits; int q; };
    const Row rows[] = {
        {"zero", 0.0L, ' ', "0", 0},
        {"negative zero", -0.0L, ' ', "0", 0},
        {"integer", -360.0L, '-', "360", 0},
        {"largest integer kept whole", 0x1p52L - 1, ' ', "4503599627370495", 0},
        {"one half", 0.5L, ' ', "5000000000000000", -16},
        {"0.1 stored", single(0x3DCCCCCDu), ' ', "1000000014901161", -16},
        {"below 0.1", single(0x3DCCCCCCu), ' ', "9999999403953552", -17},
        // Scaled values that round up to exactly 10^16 keep the 17th digit.
        {"just below 10^16", 9999999999999999.75L, ' ', "10000000000000000", 0},
        {"just below 0.1", 0.1L - 0x1p-62L, ' ', "10000000000000000", -17},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DecimalDigits d = decimal_digits(row.x, kPlace);
        EXPECT_EQ(d.sign, row.sign);
        EXPECT_EQ(std::string(d.digits.data(), static_cast<std::size_t>(d.count)), row.digits);
        EXPECT_EQ(d.q, row.q);
    }
}

// The 17-digit form is trimmed like any other; extended values far outside the
// single range take a four-digit exponent and fit the text area.
TEST(NumberText, ExtendedValuesBeyondTheSingleForms) {
    EXPECT_EQ(number_text(9999999999999999.75L, kPlace).view(), " 10000000000000000 ");
    EXPECT_EQ(number_text(0.1L - 0x1p-62L, kPlace).view(), " 1E-001 ");
    const std::string largest = number_string(std::numeric_limits<Extended>::max(), kPlace);
    EXPECT_EQ(largest.size(), NUMBER_TEXT_CAPACITY - 1);
    EXPECT_EQ(largest.substr(0, 3), " 1.");
    EXPECT_EQ(largest.substr(largest.size() - 6), "E+4932");
    const std::string smallest = number_string(-std::numeric_limits<Extended>::denorm_min(), kPlace);
    EXPECT_EQ(smallest.substr(0, 3), "-3.");
    EXPECT_EQ(smallest.substr(smallest.size() - 6), "E-4951");
}

TEST(NumberText, ValueThatIsNotFiniteRaisesOverflowAtTheCallersPlace) {
    const Extended values[] = {std::numeric_limits<Extended>::infinity(),
                               -std::numeric_limits<Extended>::infinity(),
                               std::numeric_limits<Extended>::quiet_NaN(),
                               static_cast<Extended>(single(0x7F800000u))};
    for (Extended x : values) {
        SCOPED_TRACE(static_cast<double>(x));
        for (int form = 0; form < 3; ++form) {
            SCOPED_TRACE(form);
            const RunError e = error_thrown([&] {
                if (form == 0) decimal_digits(x, 7123);
                if (form == 1) number_text(x, 7123);
                if (form == 2) number_string(x, 7123);
            }, RunError(0, 0));
            EXPECT_EQ(e.number, ERR_OVERFLOW);
            EXPECT_EQ(e.place, 7123);
        }
    }
}

// The slow reference: a single's magnitude as an exact decimal integer
// (base 10^9 limbs) times a power of ten, rounded half-even to 16 digits.
using Limbs = std::vector<std::uint32_t>;

void multiply(Limbs& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : n) {
        const std::uint64_t v = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(v % 1000000000u);
        carry = v / 1000000000u;
    }
    while (carry != 0) {
        n.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
        carry /= 1000000000u;
    }
}

std::string decimal(const Limbs& n) {
    std::string s = std::to_string(n.back());
    for (std::size_t i = n.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(n[i]);
        s += std::string(9 - part.size(), '0') + part;
    }
    return s;
}

// value = digits × 10^q with exactly 16 digits.
struct Digits16 {
    std::uint64_t digits;
    int q;
    bool operator==(const Digits16&) const = default;
};

Digits16 exact_rounding(float x) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x) & 0x7FFFFFFFu;
    const std::uint32_t biased = bits >> 23;
    std::uint32_t m = bits & 0x7FFFFFu;
    int e = -149;
    if (biased != 0) {
        m |= 0x800000u;
        e = static_cast<int>(biased) - 150;
    }
    Limbs n{m};
    for (int i = 0; i < std::abs(e); ++i) multiply(n, e > 0 ? 2 : 5);
    std::string s = decimal(n);
    int q = e > 0 ? 0 : e;
    if (s.size() <= 16) {
        q -= static_cast<int>(16 - s.size());
        s.append(16 - s.size(), '0');
        return {std::stoull(s), q};
    }
    q += static_cast<int>(s.size() - 16);
    std::uint64_t head = std::stoull(s.substr(0, 16));
    const char next = s[16];
    const bool rest = s.find_first_not_of('0', 17) != std::string::npos;
    if (next > '5' || (next == '5' && (rest || head % 2 == 1))) ++head;
    if (head == 10000000000000000u) return {head / 10, q + 1};
    return {head, q};
}

// decimal_digits brought to exactly 16 digits for comparison.
Digits16 sixteen_digits(const DecimalDigits& d) {
    std::uint64_t v = std::stoull(std::string(d.digits.data(), static_cast<std::size_t>(d.count)));
    int q = d.q;
    if (d.count == 17) return {v / 10, q + 1};
    for (int i = d.count; i < 16; ++i) {
        v *= 10;
        --q;
    }
    return {v, q};
}

// n random singles in each binade from 2^low to 2^high (exclusive), either sign.
std::vector<float> binade_sample(int low, int high, int per_binade, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<float> values;
    for (int b = low; b < high; ++b) {
        for (int i = 0; i < per_binade; ++i) {
            // The engine's values are 32-bit, in a wider type.
            const auto sign = static_cast<std::uint32_t>(random() & 1u) << 31;
            const auto mantissa = static_cast<std::uint32_t>(random() & 0x7FFFFFu);
            const std::uint32_t biased = b < -126 ? 0u : static_cast<std::uint32_t>(b + 127);
            values.push_back(single(sign | (biased << 23) | mantissa));
        }
    }
    return values;
}

// From 0.0625 up to 2^52 no step before the final rounding rounds: the 16
// digits are the exact decimal value rounded half-even.
TEST(NumberText, DigitsAreTheExactRoundingFromOneSixteenthUpTo2To52) {
    int mismatches = 0;
    for (float x : binade_sample(-4, 52, 200000 / 56, 20240601u)) {
        const DecimalDigits d = decimal_digits(x, kPlace);
        ASSERT_EQ(d.sign, x < 0 ? '-' : ' ');
        if (sixteen_digits(d) != exact_rounding(x) && ++mismatches <= 5) {
            ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(x);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Outside that range the power of ten is rounded, and the sixteenth digit may
// move by one unit, never more.
TEST(NumberText, DigitsOutsideTheExactRangeAreWithinOneUnit) {
    std::vector<float> values = binade_sample(-150, -4, 300, 7u);
    const std::vector<float> high = binade_sample(52, 128, 300, 8u);
    values.insert(values.end(), high.begin(), high.end());
    for (float x : values) {
        if (x == 0) continue;
        const Digits16 got = sixteen_digits(decimal_digits(x, kPlace));
        const Digits16 want = exact_rounding(x);
        // Bring both to the smaller exponent; they differ by at most one there.
        std::int64_t a = static_cast<std::int64_t>(got.digits);
        std::int64_t b = static_cast<std::int64_t>(want.digits);
        if (got.q > want.q) a *= 10;
        if (want.q > got.q) b *= 10;
        const std::int64_t diff = std::abs(a - b);
        EXPECT_TRUE(std::abs(got.q - want.q) <= 1 && diff <= 1)
            << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(x);
    }
}

}  // namespace
}  // namespace veldaro
