// The chart's label placement on lists far larger than any real sky: the
// properties a reader relies on hold however many marks there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "aim/output/label_placement.hpp"

namespace veldaro::aim {
namespace {

bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

Box square_of(const LabelMark& m) { return {m.x - MARK_HALF, m.y - MARK_HALF, m.x + MARK_HALF, m.y + MARK_HALF}; }

// Marks crowded along an arc across a 1200 x 700 chart, as a geostationary
// arc of `count` satellites would stand, labels 40 to 110 px wide.
std::vector<LabelMark> crowded_arc(std::size_t count) {
    std::vector<LabelMark> marks;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(count);
        marks.push_back({100 + 1000 * t, 600 - 450 * std::sin(3.14159 * t), 40 + static_cast<double>(i % 8) * 10});
    }
    return marks;
}

// Every label placed lies inside the area, over no other label and no mark;
// with 16,000 marks most find no room and are left off, never drawn over.
TEST(LabelPlacement, NoLabelLiesOverAnotherOrOverAMarkHoweverManyMarks) {
    const Box area{2, 66, 1198, 578};
    for (const std::size_t count : {std::size_t{40}, std::size_t{16000}}) {
        SCOPED_TRACE(count);
        const std::vector<LabelMark> marks = crowded_arc(count);
        const std::vector<std::optional<Box>> placed = place_labels(marks, area);
        ASSERT_EQ(placed.size(), marks.size());
        std::vector<Box> labels;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (!placed[i]) continue;
            const Box& b = *placed[i];
            EXPECT_NEAR(b.x1 - b.x0, marks[i].width, 1e-9);
            EXPECT_NEAR(b.y1 - b.y0, LABEL_HEIGHT, 1e-9);
            EXPECT_TRUE(b.x0 >= area.x0 && b.x1 <= area.x1 && b.y0 >= area.y0 && b.y1 <= area.y1);
            labels.push_back(b);
        }
        if (count == 40) {
            EXPECT_EQ(labels.size(), count);  // a sparse arc: every label finds a place
        }
        // Pairs by a sweep in x, so that checking 16,000 stays quick; marks
        // may lie over each other, labels over nothing.
        struct Piece {
            Box box;
            bool mark;
        };
        std::vector<Piece> pieces;
        for (const Box& b : labels) pieces.push_back({b, false});
        for (const LabelMark& m : marks) pieces.push_back({square_of(m), true});
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.box.x0 < b.box.x0; });
        std::size_t pairs = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && pieces[j].box.x0 < pieces[i].box.x1; ++j) {
                if (!(pieces[i].mark && pieces[j].mark) && overlap(pieces[i].box, pieces[j].box)) ++pairs;
            }
        }
        EXPECT_EQ(pairs, 0u);
    }
}

// A label that stays by its mark: the first place tried is just above it,
// centred, when nothing else is near.
TEST(LabelPlacement, ALoneLabelSitsCentredJustAboveItsMark) {
    const std::vector<std::optional<Box>> placed = place_labels({{600, 300, 80}}, {0, 0, 1200, 700});
    ASSERT_TRUE(placed[0]);
    EXPECT_DOUBLE_EQ((placed[0]->x0 + placed[0]->x1) / 2, 600);
    EXPECT_DOUBLE_EQ(placed[0]->y1, 300 - MARK_HALF - 1);
}

// Taken pixels are exact to the pixel, across the 64-pixel words of a row.
TEST(LabelPlacement, TheOccupancyTakesEveryPixelABoxTouchesAndNoOther) {
    Occupancy grid(200, 20);
    grid.take({60.5, 5, 130, 9});  // pixels 60 to 129 of rows 5 to 8
    EXPECT_FALSE(grid.free({129, 8, 131, 12}));
    EXPECT_FALSE(grid.free({59, 0, 60.6, 5.5}));
    EXPECT_TRUE(grid.free({130, 5, 150, 9}));
    EXPECT_TRUE(grid.free({0, 0, 60, 20}));
    EXPECT_TRUE(grid.free({60, 9, 130, 20}));
    EXPECT_FALSE(grid.free({190, 0, 201, 5}));  // beyond the chart
}

}  // namespace
}  // namespace veldaro::aim
