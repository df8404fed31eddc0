// The words of a column heading, for matching the names offices give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aim/input/heading_words.hpp"

namespace veldaro::aim {
namespace {

// Simple case folding of the letters of European headings, as Unicode's
// CaseFolding.txt gives them; bytes that are no UTF-8 stay as they are.
TEST(HeadingWords, HeadingsFoldTheirCaseBeyondAscii) {
    EXPECT_EQ(case_folded("L\u00c4NGENGRAD"), "l\u00e4ngengrad");
    EXPECT_EQ(case_folded("D\u00c9CLINAISON \u00c7\u00c0 \u0178 \u0141\u00d3D\u0179"),
              "d\u00e9clinaison \u00e7\u00e0 \u00ff \u0142\u00f3d\u017a");
    EXPECT_EQ(case_folded("\u0394\u0395\u0399 \u0428\u0418\u0420\u041e\u0422\u0410 \u0401"),
              "\u03b4\u03b5\u03b9 \u0448\u0438\u0440\u043e\u0442\u0430 \u0451");
    EXPECT_EQ(case_folded("\u00d7 \xff\xc3"), "\u00d7 \xff\xc3");
    EXPECT_EQ(heading_words("Height [m] a.s.l."), (std::vector<std::string>{"height", "m", "a.s.l."}));
    EXPECT_EQ(heading_words("Lat\u00ba"), (std::vector<std::string>{"lat", "\u00b0"}));
}

}  // namespace
}  // namespace veldaro::aim
