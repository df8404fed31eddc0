#include "aim/geometry/satellite.hpp"

#include <cmath>

#include "aim/geometry/angles.hpp"

namespace veldaro::aim {

OrbitPoint slot_position(const FixedSlot& slot) {
    const double lon = radians(slot.longitude_east_deg);
    return {GEOSTATIONARY_RADIUS_M * std::cos(lon), GEOSTATIONARY_RADIUS_M * std::sin(lon), 0};
}

OrbitPoint position_at(const Orbit& orbit, double /*utc_s*/) {
    // A fixed slot is where it is at every moment.
    return std::visit([](const FixedSlot& slot) { return slot_position(slot); }, orbit);
}

double longitude_below(const OrbitPoint& p) {
    const double east = degrees(std::atan2(p.y, p.x));
    if (east == -180) return 180;
    return east == 0 ? 0 : east;  // no negative zero
}

double east_longitude(const Satellite& satellite) {
    double east = std::remainder(-satellite.position_w, 360.0);
    if (east == -180) east = 180;
    return east == 0 ? 0 : east;  // no negative zero
}

Orbit orbit_of(const Satellite& satellite) { return FixedSlot{east_longitude(satellite)}; }

}  // namespace veldaro::aim
