// The pixels of a chart that are taken, one bit each: what a label or a
// leader may not cover, tested and taken in time proportional to its size.
#pragma once

#include "aim/output/part.hpp"

#include <cstdint>
#include <vector>

namespace veldaro::aim {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A straight line on the chart, in pixels.
struct Segment {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Occupancy {
public:
    Occupancy(int width, int height);
    bool is_free(const Box& box) const;  // outside the chart counts as taken
    void take(const Box& box);
    // Gives back a box taken when it was free, as nothing else can share its pixels.
    void give_back(const Box& box);
    // Every pixel within `half_width` of the segment's points one pixel apart.
    void take(const Segment& segment, double half_width);
    void give_back(const Segment& segment, double half_width);
    // The most of the segment's points one pixel apart in a row that lie
    // on taken pixels.
    int longest_taken_run(const Segment& segment) const;

private:
    int width_, height_, words_;
    std::vector<std::uint64_t> bits_;
    struct Span {
        int x0, x1, y0, y1;  // pixels, inclusive; x0 > x1 when empty
    };
    Span span_of(const Box& box) const;
    void set(const Box& box, bool taken);
    bool taken_at(double x, double y) const;
};

// The points of a segment one pixel apart, ends included, as boxes of
// `half_width` about each: what a leader covers.
std::vector<Box> points_along(const Segment& segment, double half_width);

}  // namespace veldaro::aim
