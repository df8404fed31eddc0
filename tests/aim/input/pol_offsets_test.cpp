// The satellites' polarisation offsets: read from their text, and found
// for a slot however its longitude was written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aim/core/errors.hpp"
#include "aim/input/pol_offsets_file.hpp"
#include "aim/report/installer.hpp"
#include "support/expect_error.hpp"

namespace veldaro::aim {
namespace {

using veldaro::testing::message_thrown;

// A slot is matched by its place on the arc: 180 W and 180 E are one slot,
// and a satellite list's 19.20 is the command line's 19.2E.
TEST(PolOffsets, AnOffsetIsFoundForItsSlotOnly) {
    const std::vector<PolOffset> offsets = {parse_pol_offset("180W", "3", "a"), parse_pol_offset("19.2E", "-7", "b")};
    EXPECT_EQ(pol_offset_for(offsets, 180), 3);
    EXPECT_EQ(pol_offset_for(offsets, -180), 3);
    EXPECT_EQ(pol_offset_for(offsets, 19.20), -7);
    EXPECT_EQ(pol_offset_for(offsets, 19.21), 0);
    EXPECT_EQ(pol_offset_for({}, 19.2), 0);
    EXPECT_EQ(offsets[1].where, "b");
}

TEST(PolOffsets, TheFileSkipsCommentsAndBlankLinesAndCountsEveryLine) {
    const std::vector<PolOffset> read = parse_pol_offsets("\xEF\xBB\xBF# tilts\r\n\r\n 19.2E , -7 \r\n30W,0.5\n", "f");
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0].where + " " + read[1].where, "f:3 f:4");  // for the messages of a later check
    EXPECT_EQ(read[0].longitude_east, 19.2);
    EXPECT_EQ(read[0].offset_deg, -7);
    EXPECT_EQ(read[1].longitude_east, -30);
    EXPECT_EQ(read[1].offset_deg, 0.5);
    EXPECT_TRUE(parse_pol_offsets("# none\n", "f").empty());
    EXPECT_EQ(message_thrown<DataError>([] { parse_pol_offsets("19.2E,-7\n# x\n19.2E,1e1\n", "f"); }),
              "f:3: the offset '1e1' is not degrees from -90 to 90");
}

// The edges of the range are offsets; past them they are refused.
TEST(PolOffsets, OffsetsFromMinus90To90AreTaken) {
    EXPECT_EQ(parse_pol_offset("1W", "-90", "").offset_deg, -90);
    EXPECT_EQ(parse_pol_offset("1W", "90", "").offset_deg, 90);
    EXPECT_EQ(message_thrown<ParseError>([] { parse_pol_offset("1W", "90.01", ""); }),
              "the offset '90.01' is not degrees from -90 to 90");
    EXPECT_EQ(message_thrown<ParseError>([] { parse_pol_offset("1W", "", ""); }),
              "the offset '' is not degrees from -90 to 90");
}

}  // namespace
}  // namespace veldaro::aim
