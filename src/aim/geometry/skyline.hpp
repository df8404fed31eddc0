// The skyline measured at a site: the elevation of whatever stands in the
// way (trees, roofs, hills), read at a few azimuths and joined by straight
// lines in azimuth, round the whole circle.
#pragma once

#include "aim/geometry/part.hpp"

#include <vector>

namespace veldaro::aim {

struct SkylinePoint {
    double azimuth_deg = 0;    // 0 (inclusive) to 360 (exclusive)
    double elevation_deg = 0;  // -90 to 90
};

// The points sorted by azimuth; at least two of them.
struct Skyline {
    std::vector<SkylinePoint> points;
};

// Sorted by azimuth, points of one azimuth kept in their order.
void sort_by_azimuth(std::vector<SkylinePoint>& points);

// Compass readings made true: each azimuth turned by the declination (east
// positive, -180 to 180), since true azimuth = magnetic azimuth + declination.
Skyline turned_by(const Skyline& magnetic, double declination_deg);

// The skyline's elevation in degrees at a true azimuth (any finite value),
// linear between the points; exact to a few units in the last place. Where
// two points share an azimuth (the edge of a wall) the higher one holds there.
double skyline_elevation(const Skyline& skyline, double azimuth_deg);

}  // namespace veldaro::aim
