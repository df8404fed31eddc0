// The two forms of the sky chart, each drawing its plot, the satellites and
// its legend into an SVG already begun with its title (see sky_chart.hpp).
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/output/sky_chart.hpp"

namespace veldaro::aim {

struct ChartSize {
    double width, height;
};

inline constexpr ChartSize STRIP_SIZE{1200, 700};
inline constexpr ChartSize POLAR_SIZE{1200, 800};
inline constexpr double TITLE_BOTTOM = 66;  // labels stay below the title and subtitle

// Each returns the picture's height: its size's, and more for a key.
double draw_strip(std::string& out, const SkyChart& chart);
double draw_polar(std::string& out, const SkyChart& chart);

}  // namespace veldaro::aim
