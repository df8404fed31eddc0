// Sixteen digits hold a single exactly: the string form of every single read
// back by the number reader and stored again gives the same bits (negative
// zero, shown as 0, comes back as zero). A broad sample of bit patterns here;
// the exhaustive walk is a separate tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "textio/arithmetic.hpp"
#include "textio/number_text.hpp"
#include "textio/parse_number.hpp"

namespace veldaro {
namespace {

constexpr Place kPlace = 60703;

std::vector<std::uint32_t> sample_patterns() {
    std::vector<std::uint32_t> patterns;
    // A stride through every pattern, both signs, all exponents.
    for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 14057) {
        patterns.push_back(static_cast<std::uint32_t>(b));
    }
    // Runs around the edges: zero and the denormals, the smallest normal,
    // one sixteenth, 0.1, one, 2^52, 10^16 and the largest single.
    const std::uint32_t edges[] = {0x00000000u, 0x00800000u, 0x3D800000u, 0x3DCCCCCDu,
                                   0x3F800000u, 0x59800000u, 0x5A0E1BCAu, 0x7F7FFFFFu};
    for (std::uint32_t edge : edges) {
        for (std::uint32_t d = 0; d < 2000; ++d) {
            for (std::uint32_t sign : {0u, 0x80000000u}) {
                patterns.push_back(sign | (edge + d - 1000));
                patterns.push_back(sign | (edge + d));
            }
        }
    }
    // Every power of two.
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent) patterns.push_back(exponent << 23);
    return patterns;
}

TEST(NumberRoundTrip, StringFormReadsBackToTheSameSingle) {
    ArithmeticState arith;
    arithmetic_reset(arith);
    int failures = 0;
    std::size_t longest = 0;
    for (std::uint32_t bits : sample_patterns()) {
        // Tested on the bits: a floating test of a signalling NaN would raise a flag.
        if ((bits & 0x7F800000u) == 0x7F800000u) continue;
        const float x = std::bit_cast<float>(bits);
        const std::string text = number_string(x, kPlace);
        longest = std::max(longest, text.size() + 1);
        // The sign position is a blank or "-"; the reader's caller skips the blank.
        const std::size_t start = text[0] == ' ' ? 1 : 0;
        const ParsedNumber parsed = parse_number_text(text, start);
        const std::uint32_t back = std::bit_cast<std::uint32_t>(store_single(parsed.value));
        const std::uint32_t expected = bits == 0x80000000u ? 0u : bits;
        const bool ok = (text[0] == ' ' || text[0] == '-') && parsed.valid &&
                        parsed.stop == text.size() && back == expected;
        if (!ok && ++failures <= 10) {
            ADD_FAILURE() << "bits 0x" << std::hex << bits << " \"" << text << "\" read back 0x" << back;
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(longest, 24u);  // the print form never passes 24 characters
    EXPECT_NO_THROW(statement_end_check(arith, kPlace));
}

}  // namespace
}  // namespace veldaro
