// Where each satellite's label goes on a chart: near its mark, over no
// other label or mark. A label that finds no free place is left off rather
// than drawn over another, so that every drawn label stays readable.
#pragma once

#include "aim/output/part.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace veldaro::aim {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A label's mark on the chart (pixels) and the label's width.
struct LabelMark {
    double x = 0, y = 0;
    double width = 0;
};

inline constexpr double LABEL_HEIGHT = 11;  // of a label in 10 px type
inline constexpr double MARK_HALF = 5;  // each mark keeps a square of twice this clear

// The labels' places, in the marks' order (earlier marks choose first),
// inside `area`; none for a label left off. Every mark's square is kept
// clear of labels. Each label looks at a fixed number of places and tests
// each against a bitmap of the chart, so the work grows in proportion to
// the marks, not their square.
// Every label is `label_height` high; none covers a box of `keep_clear`
// (the chart's own words).
std::vector<std::optional<Box>> place_labels(const std::vector<LabelMark>& marks, const Box& area,
                                             double label_height = LABEL_HEIGHT,
                                             const std::vector<Box>& keep_clear = {});

// The pixels of a chart that are taken, one bit each.
class Occupancy {
public:
    Occupancy(int width, int height);
    bool free(const Box& box) const;  // outside the chart counts as taken
    void take(const Box& box);

private:
    int width_, height_, words_;
    std::vector<std::uint64_t> bits_;
    struct Span {
        int x0, x1, y0, y1;  // pixels, inclusive; x0 > x1 when empty
    };
    Span span_of(const Box& box) const;
};

}  // namespace veldaro::aim
