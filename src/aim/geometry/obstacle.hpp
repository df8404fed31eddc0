// How tall an obstacle in a satellite's direction may be, or how far off it
// must stand, for the line of sight from the dish to pass over it. Heights
// are above the dish; distances along the ground. The ground falls away
// below the dish's level plane by the earth's curvature (d^2 / 2R), which a
// hill a few kilometres off already feels by metres.
#pragma once

#include "aim/geometry/part.hpp"

namespace veldaro::aim {

inline constexpr double MEAN_EARTH_RADIUS_M = 6'371'008.8;  // IUGG mean radius

// The tallest obstacle at `distance_m` (above 0) that the line of sight at
// `elevation_deg` (above 0, below 90) still clears, in metres; a few units
// in the last place.
double max_obstacle_height(double elevation_deg, double distance_m);

// The least distance from the dish at which an obstacle `height_m` tall
// (above 0) lets the line of sight at `elevation_deg` (above 0, below 90)
// pass over it, in metres; a few units in the last place, even for a low one.
double min_obstacle_distance(double elevation_deg, double height_m);

}  // namespace veldaro::aim
