// The pieces both forms of the sky chart draw with: numbers as the SVG
// writes them, text and lines, the satellites' marks and the arc.
#pragma once

#include "aim/output/part.hpp"

#include <functional>
#include <string>
#include <vector>

#include "aim/output/occupancy.hpp"
#include "aim/output/sky_chart.hpp"

namespace veldaro::aim {

// A label's character is taken as 0.68 of its type's size wide (generous
// for sans-serif capitals), its line 1.1 of the size high.
inline constexpr double LABEL_CHAR_EM = 0.68, LABEL_LINE_EM = 1.1;
inline constexpr const char* GREY = "#808080";

// To 0.1, with no trailing ".0" and never "-0".
std::string num(double value);

void text_at(std::string& out, double x, double y, const std::string& words, const std::string& attributes);
void line(std::string& out, double x1, double y1, double x2, double y2, const std::string& attributes);
void draw_mark(std::string& out, double x, double y, ChartMark mark);

// A point of the chart, in pixels.
struct ChartPoint {
    double x = 0, y = 0;
};

// Where a direction stands on the chart.
using ChartPlace = std::function<ChartPoint(const SkyDirection&)>;

// The arc above the horizon as one path, broken where it dips below it,
// its pieces added to `lines`.
void draw_arc(std::string& out, const std::vector<SkyDirection>& arc, const ChartPlace& at,
              std::vector<Segment>& lines);

// A circle as `lines` see it, in straight pieces.
void add_circle(std::vector<Segment>& lines, double cx, double cy, double r);

// The box of words the chart writes at (x, y) (the baseline; `anchor` -1
// start, 0 middle, 1 end) in `size` px type, to keep labels off them.
Box words_box(double x, double y, const std::string& words, double size, int anchor);

// "12° E", "0°": the declination as the chart names it.
std::string declination_words(double declination_deg);

}  // namespace veldaro::aim
