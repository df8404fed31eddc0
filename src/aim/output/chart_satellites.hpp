// The satellites of a sky chart, in either form: each mark with its label
// beside it or on a leader, or, where the whole label finds no room, a
// number at the mark that the key under the legend names.
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/output/chart_svg.hpp"
#include "aim/output/label_placement.hpp"
#include "aim/output/sky_chart.hpp"

namespace veldaro::aim {

// The satellites above the horizon where `at` puts them, their labels
// inside `area` clear of `furniture`; the legend's lines from `legend` on
// and the key, if any, under them. Returns the picture's height: `height`,
// and more for a key.
double draw_sky(std::string& out, const SkyChart& chart, const ChartPlace& at, const Box& area,
                const ChartFurniture& furniture, ChartPoint legend, double height);

}  // namespace veldaro::aim
