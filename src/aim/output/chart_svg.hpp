// The pieces both forms of the sky chart draw with: numbers as the SVG
// writes them, text and lines, the satellites' marks, their labels with
// leaders, and the legend.
#pragma once

#include "aim/output/part.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "aim/output/label_placement.hpp"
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

// The arc above the horizon as one path, broken where it dips below it;
// `at` puts a direction on the chart.
void draw_arc(std::string& out, const std::vector<SkyDirection>& arc,
              const std::function<ChartPoint(const SkyDirection&)>& at);

// A satellite where the chart puts it, in pixels.
struct PlacedSatellite {
    const ChartSatellite* satellite = nullptr;
    double x = 0, y = 0;
};

// Each satellite's mark and label, the labels placed inside `area` in the
// order given (earlier ones nearer their marks), clear of the chart's own
// words in `keep_clear`; returns how many labels found no room and were
// left off.
std::size_t draw_satellites(std::string& out, const std::vector<PlacedSatellite>& shown, const Box& area,
                            double label_size, const std::vector<Box>& keep_clear);

// The box of words the chart writes at (x, y) (the baseline; `anchor` -1
// start, 0 middle, 1 end) in `size` px type, to keep labels off them.
Box words_box(double x, double y, const std::string& words, double size, int anchor);

// The legend's lines from (left, top): the marks, the lines, what was not
// drawn, and the skew's view when any label carries a skew.
struct LegendFacts {
    bool with_skyline = false;
    bool with_skew = false;
    std::string skew_view_words;  // shown with_skew
    std::size_t below_horizon = 0, left_off = 0;
};
void draw_legend(std::string& out, double left, double top, const LegendFacts& facts);

// "12° E", "0°": the declination as the chart names it.
std::string declination_words(double declination_deg);

}  // namespace veldaro::aim
