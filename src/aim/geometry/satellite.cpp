#include "aim/geometry/satellite.hpp"

#include <cmath>

namespace veldaro::aim {

double east_longitude(const Satellite& satellite) {
    double east = std::remainder(-satellite.position_w, 360.0);
    if (east == -180) east = 180;
    return east == 0 ? 0 : east;  // no negative zero
}

Orbit orbit_of(const Satellite& satellite) { return FixedSlot{east_longitude(satellite)}; }

}  // namespace veldaro::aim
