// The sky at a site as one standalone SVG 1.1 picture: azimuth across the
// whole circle (centred on the side where the geostationary arc stands),
// elevation up from 0 to 90, the arc, each satellite with its name, the
// minimum elevation, magnetic north and, if measured, the skyline. Black,
// greys and dashes only, so that it prints in black and white; no fonts,
// scripts or images from outside.
#pragma once

#include "aim/output/part.hpp"

#include <optional>
#include <string>
#include <vector>

#include "aim/geometry/skyline.hpp"

namespace veldaro::aim {

enum class ChartMark { Visible, Low, Blocked };  // Low: under the minimum elevation

struct ChartSatellite {
    std::string name;  // UTF-8
    double azimuth_deg = 0, elevation_deg = 0;
    ChartMark mark = ChartMark::Visible;
};

struct SkyDirection {
    double azimuth_deg = 0, elevation_deg = 0;
};

struct SkyChart {
    std::string title, subtitle;     // the site, its coordinates; the date, the declination's source
    bool centred_on_north = false;   // for a site south of the equator
    double min_elevation_deg = 10;
    double declination_deg = 0;      // east positive
    std::vector<SkyDirection> arc;   // the geostationary arc, in order along it
    std::optional<Skyline> skyline;  // true azimuths
    std::vector<ChartSatellite> satellites;  // those below the horizon are counted, not drawn
};

std::string sky_chart_svg(const SkyChart& chart);

}  // namespace veldaro::aim
