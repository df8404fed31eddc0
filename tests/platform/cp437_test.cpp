#include "platform/cp437.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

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

TEST(Cp437, EveryCodeRoundTripsThroughItsGlyph) {
    std::set<std::string> seen;
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE(code);
        const std::string glyph(cp437_to_utf8(static_cast<std::uint8_t>(code)));
        EXPECT_TRUE(seen.insert(glyph).second) << "glyph shown for two codes";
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
