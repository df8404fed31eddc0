#include "platform/cp437.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace veldaro {
namespace {

TEST(Cp437, GlyphsOfTellingCodes) {
    struct Row { int code; const char* utf8; };
    const Row rows[] = {
        {0, " "}, {1, "\u263A"}, {7, "\u2022"}, {13, "\u266A"}, {31, "\u25BC"},
        {32, " "}, {65, "A"}, {126, "~"}, {127, "\u2302"}, {128, "\u00C7"},
        {130, "\u00E9"}, {176, "\u2591"}, {196, "\u2500"}, {219, "\u2588"},
        {225, "\u00DF"}, {248, "\u00B0"}, {254, "\u25A0"}, {255, "\u00A0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(std::string(cp437_to_utf8(static_cast<std::uint8_t>(row.code))), row.utf8);
    }
}

// The code point of one UTF-8 character of up to three bytes.
char32_t code_point(std::string_view utf8) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
    if (utf8.size() == 1) return byte(0);
    if (utf8.size() == 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

TEST(Cp437, EveryCodeRoundTripsThroughItsGlyph) {
    std::set<std::string> seen;
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE(code);
        const std::string glyph(cp437_to_utf8(static_cast<std::uint8_t>(code)));
        EXPECT_TRUE(seen.insert(glyph).second) << "glyph shown for two codes";
        EXPECT_EQ(cp437_from_unicode(code_point(glyph)), code) << "a typed glyph gives its code back";
    }
    EXPECT_EQ(cp437_from_unicode(U'\u00E9'), 130);
    EXPECT_EQ(cp437_from_unicode(U'\u00B0'), 248);
    EXPECT_EQ(cp437_from_unicode(U'\u263A'), 1);
    EXPECT_EQ(cp437_from_unicode(U'a'), 'a');
    EXPECT_EQ(cp437_from_unicode(U'\u20AC'), std::nullopt);  // the euro sign is not in the set
    EXPECT_EQ(cp437_from_unicode(U'\u4E2D'), std::nullopt);
}

}  // namespace
}  // namespace veldaro
