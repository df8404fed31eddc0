// The skyline measured at a site: the elevation of whatever stands in the
// way (trees, roofs, hills), read at a few azimuths and joined by straight
// lines in azimuth, round the whole circle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldaro::aim {

struct SkylinePoint {
    double azimuth_deg = 0;    // 0 to 360
    double elevation_deg = 0;  // -90 to 90
};

// The points sorted by azimuth; at least two of them.
struct Skyline {
    std::vector<SkylinePoint> points;
};

// One `azimuth,elevation` pair in degrees per line; blank lines and lines
// whose first non-blank is `#` are skipped; the azimuths in any order.
// `source` names the text in messages ("FILE:LINE: message"), thrown as
// DataError.
Skyline parse_skyline(std::string_view text, const std::string& source);
Skyline read_skyline_file(const std::string& path);

// Compass readings made true: each azimuth turned by the declination (east
// positive), since true azimuth = magnetic azimuth + declination.
Skyline turned_by(const Skyline& magnetic, double declination_deg);

// The skyline's elevation at a true azimuth. Where two points share an
// azimuth (the edge of a wall) the higher one holds there.
double skyline_elevation(const Skyline& skyline, double azimuth_deg);

}  // namespace veldaro::aim
