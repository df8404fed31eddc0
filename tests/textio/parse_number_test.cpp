// The number reader: the value each text gives (as stored in a single), where
// reading stops, and whether the text was a number at all.
#include "textio/parse_number.hpp"

#include "support/expect_error.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace veldaro {
namespace {

using testing::error_thrown;

constexpr Place kPlace = 60702;

std::uint32_t stored_bits(Extended x) { return std::bit_cast<std::uint32_t>(store_single(x)); }

struct Row {
    std::string_view text;
    std::uint32_t bits;  // of the stored single
    std::size_t stop;
    bool valid;
};

void check_rows(const Row* begin, const Row* end) {
    for (const Row* row = begin; row != end; ++row) {
        SCOPED_TRACE(std::string("\"") + std::string(row->text) + "\"");
        const ParsedNumber parsed = parse_number_text(row->text);
        EXPECT_EQ(stored_bits(parsed.value), row->bits);
        EXPECT_EQ(parsed.stop, row->stop);
        EXPECT_EQ(parsed.valid, row->valid);
    }
}

constexpr std::uint32_t ZERO = 0x00000000u;

TEST(ParseNumber, KeyboardItemsReadThemselvesAndStopWhereTheNextBegins) {
    const Row rows[] = {
        {"34", 0x42080000u, 2, true},
        {"34,5,10", 0x42080000u, 2, true},
        {"34 5 10", 0x42080000u, 2, true},
        {"34;5;10", 0x42080000u, 2, true},
        {"-35,-5,0", 0xC20C0000u, 3, true},
        {"-35", 0xC20C0000u, 3, true},
        {"12abc", 0x41400000u, 2, true},
        {"12X", 0x41400000u, 2, true},
        {"12%", 0x41400000u, 2, true},
        {"12#", 0x41400000u, 2, true},
        {"1E2", 0x42C80000u, 3, true},
        {"1e2", 0x42C80000u, 3, true},
        {"2.5D1", 0x41C80000u, 5, true},
        {"2.5d1", 0x41C80000u, 5, true},
        {".5", 0x3F000000u, 2, true},
        {"5.", 0x40A00000u, 2, true},
        {"+5", 0x40A00000u, 2, true},
        {"1.2.3", 0x3F99999Au, 3, true},
        {".3", 0x3E99999Au, 2, true},
        {"5-3", 0x40A00000u, 1, true},
        {"0.1", 0x3DCCCCCDu, 3, true},
        {"35.5", 0x420E0000u, 4, true},
        {"0", ZERO, 1, true},
        {"-0", 0x80000000u, 2, true},
        {"-0.0", 0x80000000u, 4, true},
        {"-0E5", 0x80000000u, 4, true},
        {"1E-50", ZERO, 5, true},  // below the denormals: 0 without a fault
        {"3.4E38", 0x7F7FC99Eu, 6, true},
        {"&H1F", 0x41F80000u, 4, true},
        {"&O17", 0x41700000u, 4, true},
        {"&B101", 0x40A00000u, 5, true},
        {"&HFFFF", 0xBF800000u, 6, true},
    };
    check_rows(std::begin(rows), std::end(rows));
}

// Text that is not a number reads as positive 0, and reading stops exactly
// where the rules say, so that the next item starts there.
TEST(ParseNumber, TextThatIsNotANumberReadsZero) {
    const Row rows[] = {
        {"", ZERO, 0, false},
        {"abc", ZERO, 0, false},
        {"\"34\",5,10", ZERO, 0, false},
        {";5", ZERO, 0, false},
        {" 5", ZERO, 0, false},  // the caller skips blanks, not the reader
        {"\xB0" "5", ZERO, 0, false},
        // No digit: stops after the sign and the point; the value is +0.
        {"-", ZERO, 1, false},
        {"- 5", ZERO, 1, false},
        {"+", ZERO, 1, false},
        {".", ZERO, 1, false},
        {"-.", ZERO, 2, false},
        {"-.x", ZERO, 2, false},
        {"..5", ZERO, 1, false},
        {".E5", ZERO, 1, false},
        {"-&H5", ZERO, 1, false},
        {"E,2,3", ZERO, 0, false},
        // More than 18 digits, leading zeros counted: stops after the mantissa.
        {"1234567890123456789", ZERO, 19, false},
        {"-1234567890123456789", ZERO, 20, false},
        {"0000000000000000001", ZERO, 19, false},
        {"0.000000000000000001E18", ZERO, 20, false},
        {"12345678901234567.89", ZERO, 20, false},
        {"1234567890123456789E5", ZERO, 19, false},
        // An exponent letter without digits: stops on the letter, or on its sign.
        {"1E", ZERO, 1, false},
        {"1E,2,3", ZERO, 1, false},
        {"-1E", ZERO, 2, false},
        {"1Ex", ZERO, 1, false},
        {"1D", ZERO, 1, false},
        {"1E+", ZERO, 2, false},
        {"1E-", ZERO, 2, false},
        {"1e-x", ZERO, 2, false},
        {"1E 5", ZERO, 1, false},
        // The exponent's running value passes 324: stops on that digit.
        {"1E325", ZERO, 4, false},
        {"1E999", ZERO, 4, false},
        {"1E3249", ZERO, 5, false},
        {"1E0325", ZERO, 5, false},
        {"-1E-0000325", ZERO, 10, false},
        // The power of ten beyond -306 to 306: stops on the last exponent digit.
        {"1E324", ZERO, 4, false},
        {"1E307", ZERO, 4, false},
        {"1E307x", ZERO, 4, false},
        {"1E-307", ZERO, 5, false},
        {"0.01E-305", ZERO, 8, false},
    };
    check_rows(std::begin(rows), std::end(rows));
}

TEST(ParseNumber, PowerOfTenRangeEdges) {
    struct Edge { std::string_view text; bool valid; };
    const Edge edges[] = {
        {"1E306", true},
        {"1E-306", true},
        {"0.1E307", true},   // p = 306
        {"1.5E-305", true},  // p = -306
        {"123456789012345678E-306", true},
        {"1E000000000000000000001", true},  // leading zeros keep the running value small
        {"1E0000000000000000306", true},
        {"10E-307", false},  // 1E-306 in value, but p = -307
        {"0.1E-306", false},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(std::string(edge.text));
        const ParsedNumber parsed = parse_number_text(edge.text);
        // Valid: read to the end; out of range: stopped on the last digit.
        EXPECT_EQ(parsed.stop, edge.text.size() - (edge.valid ? 0 : 1));
        EXPECT_EQ(parsed.valid, edge.valid);
        EXPECT_EQ(parsed.value != 0, edge.valid);
    }
    EXPECT_EQ(parse_number_text("1E000000000000000000001").value, 10.0L);
}

TEST(ParseNumber, RadixForms) {
    const Row rows[] = {
        {"&h1f", 0x41F80000u, 4, true},
        {"&HfFfF", 0xBF800000u, 6, true},
        {"&H7FFF", 0x46FFFE00u, 6, true},
        {"&H8000", 0xC7000000u, 6, true},
        {"&H0", ZERO, 3, true},
        {"&H1G", 0x3F800000u, 3, true},
        {"&HFFFF+1", 0xBF800000u, 6, true},
        {"&Q17", 0x41700000u, 4, true},
        {"&o17", 0x41700000u, 4, true},
        {"&q17", 0x41700000u, 4, true},
        {"&17", 0x41700000u, 3, true},  // octal without a letter
        {"&178", 0x41700000u, 3, true},
        {"&O177777", 0xBF800000u, 8, true},
        {"&177777", 0xBF800000u, 7, true},
        {"&B1111111111111111", 0xBF800000u, 18, true},
        {"&b10", 0x40000000u, 4, true},
        // No digit: stops after the radix letter, or after the "&".
        {"&", ZERO, 1, false},
        {"&H", ZERO, 2, false},
        {"&HG", ZERO, 2, false},
        {"&O", ZERO, 2, false},
        {"&O8", ZERO, 2, false},
        {"&B", ZERO, 2, false},
        {"&B2", ZERO, 2, false},
        {"&8", ZERO, 1, false},
        {"&X5", ZERO, 1, false},
        {"&-5", ZERO, 1, false},
        // Passing 65535: stops after the digit that overflowed.
        {"&H10000", ZERO, 7, false},
        {"&H100000", ZERO, 7, false},
        {"&HFFFF0", ZERO, 7, false},
        {"&O200000", ZERO, 8, false},
        {"&200000", ZERO, 7, false},
        {"&B11111111111111111", ZERO, 19, false},
    };
    check_rows(std::begin(rows), std::end(rows));
}

TEST(ParseNumber, ReadsFromTheStartPositionToTheEnd) {
    struct Case { std::string_view text; std::size_t start; std::uint32_t bits; std::size_t stop; };
    const Case cases[] = {
        {"34,5,10", 3, 0x40A00000u, 4},
        {"5-3", 1, 0xC0400000u, 3},
        {"1.2.3", 3, 0x3E99999Au, 5},
        {"x&H1F", 1, 0x41F80000u, 5},
        {"1.2.3", 5, ZERO, 5},
        {"1.2.3", 9, ZERO, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start));
        const ParsedNumber parsed = parse_number_text(c.text, c.start);
        EXPECT_EQ(stored_bits(parsed.value), c.bits);
        EXPECT_EQ(parsed.stop, c.stop);
    }
}

// The reader never faults by itself; too large a value faults at its store.
TEST(ParseNumber, OverflowComesOnlyFromTheStore) {
    ArithmeticState arith;
    arithmetic_reset(arith);
    for (std::string_view text : {"1E306", "-1E-306", "1E39", "3.5E38", "&HFFFF", "1E-50"}) {
        SCOPED_TRACE(std::string(text));
        const ParsedNumber parsed = parse_number_text(text);
        EXPECT_TRUE(parsed.valid);
        EXPECT_NO_THROW(statement_end_check(arith, kPlace));
    }
    const Extended big = parse_number_text("1E39").value;
    EXPECT_NEAR(static_cast<double>(big / 1e39L), 1.0, 1e-15);
    for (std::string_view text : {"1E39", "3.5E38", "-3.5E38"}) {
        SCOPED_TRACE(std::string(text));
        store_single(parse_number_text(text).value);
        const RunError e = error_thrown([&] {
            statement_end_check(arith, kPlace);
        }, RunError(0, 0));
        EXPECT_EQ(e.number, ERR_OVERFLOW);
        EXPECT_EQ(e.place, kPlace);
    }
    store_single(parse_number_text("3.4E38").value);
    EXPECT_NO_THROW(statement_end_check(arith, kPlace));
}

// An 18-digit mantissa is an exact integer.
TEST(ParseNumber, EighteenDigitMantissaIsExact) {
    EXPECT_EQ(parse_number_text("123456789012345678").value, 123456789012345678.0L);
    EXPECT_EQ(parse_number_text("999999999999999999").value, 999999999999999999.0L);
    EXPECT_EQ(parse_number_text("-000000000000000007").value, -7.0L);
}

// The exact reference for |p| <= 18: N × 10^p rounded once to 64 bits,
// ties to even, by integer arithmetic.
__extension__ typedef unsigned __int128 U128;

int bit_length(U128 v) {
    int n = 0;
    for (; v != 0; v >>= 1) ++n;
    return n;
}

// q × 2^scale, with the bits below the 64 kept rounded half-even (sticky
// marks a non-zero remainder beyond q's own bits).
Extended round_to_64(U128 q, int scale, bool sticky) {
    const int shift = bit_length(q) - 64;
    if (shift > 0) {
        const U128 low = q & ((U128{1} << shift) - 1);
        const U128 half = U128{1} << (shift - 1);
        q >>= shift;
        scale += shift;
        if (low > half || (low == half && (sticky || (q & 1) != 0))) ++q;
    }
    if (bit_length(q) > 64) {
        q >>= 1;
        ++scale;
    }
    return std::ldexp(static_cast<Extended>(static_cast<std::uint64_t>(q)), scale);
}

Extended exact_scaled(std::uint64_t n, int p) {
    U128 ten = 1;
    for (int i = 0; i < (p < 0 ? -p : p); ++i) ten *= 10;
    if (p >= 0) return round_to_64(U128{n} * ten, 0, false);
    const int scale = 127 - bit_length(n);
    const U128 dividend = U128{n} << scale;
    return round_to_64(dividend / ten, -scale, dividend % ten != 0);
}

std::string with_point(const std::string& digits, int after_point) {
    const std::size_t at = digits.size() - static_cast<std::size_t>(after_point);
    return digits.substr(0, at) + "." + digits.substr(at);
}

TEST(ParseNumber, ValuesWithExactPowersAreRoundedOnceTo64Bits) {
    std::mt19937_64 random(424242);
    for (int i = 0; i < 100000; ++i) {
        const int length = 1 + static_cast<int>(random() % 18);
        std::string digits;
        for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
        const std::uint64_t n = std::stoull(digits);
        if (n == 0) continue;
        const int after_point = static_cast<int>(random() % static_cast<unsigned>(length + 1));
        const int p = static_cast<int>(random() % 37) - 18;
        const int exponent = p + after_point;
        std::string text = after_point > 0 ? with_point(digits, after_point) : digits;
        if (exponent != 0 || random() % 2 == 0) {
            text += (random() % 2 == 0 ? "E" : "d") + std::to_string(exponent);
        }
        SCOPED_TRACE(text);
        const ParsedNumber parsed = parse_number_text(text);
        ASSERT_TRUE(parsed.valid);
        ASSERT_EQ(parsed.stop, text.size());
        ASSERT_EQ(parsed.value, exact_scaled(n, p));
    }
}

TEST(ParseNumber, ExactDecimalValuesAndTiesToEven) {
    struct Case { const char* text; Extended value; };
    const Case cases[] = {
        {".5", 0.5L},
        {"0.25", 0.25L},
        {"-0.125", -0.125L},
        {"1.5E3", 1500.0L},
        {".000000000000000001E18", 1.0L},  // 18 digits; with a leading 0, 19 read 0
        {"1E18", 1e18L},
        {"3.0517578125E-5", 0x1p-15L},
        // N × 10^10 is an odd 65-bit number times 2^10: exact ties, to even.
        {"1888946593149E10", 0x800000000055144Ap11L},
        {"1888946593151E10", 0x8000000000EA1744p11L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_number_text(c.text).value, c.value);
    }
}

}  // namespace
}  // namespace veldaro
