#include "aim/geometry/obstacle.hpp"

#include <cmath>

#include "aim/geometry/angles.hpp"

namespace veldaro::aim {

namespace {

double slope(double elevation_deg) { return std::tan(radians(elevation_deg)); }

}  // namespace

double max_obstacle_height(double elevation_deg, double distance_m) {
    return distance_m * slope(elevation_deg) + distance_m * distance_m / (2 * MEAN_EARTH_RADIUS_M);
}

double min_obstacle_distance(double elevation_deg, double height_m) {
    // The root of d^2 / 2R + d tan(e) - H = 0, in the form that does not
    // cancel when H is small beside R tan^2(e).
    const double s = slope(elevation_deg);
    return 2 * height_m / (s + std::sqrt(s * s + 2 * height_m / MEAN_EARTH_RADIUS_M));
}

}  // namespace veldaro::aim
