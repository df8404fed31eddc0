#include "aim/geometry/satellite.hpp"

#include <cmath>
#include <string>

#include "aim/core/errors.hpp"
#include "aim/geometry/angles.hpp"
#include "aim/propagation/teme.hpp"

namespace veldaro::aim {

namespace {

constexpr double DAY_S = 86400;
constexpr double UNIX_EPOCH_JD = 2440587.5;

std::string sgp4_failure(Sgp4Error error) {
    switch (error) {
        case Sgp4Error::mean_eccentricity: return "its mean eccentricity is out of range";
        case Sgp4Error::mean_motion: return "its mean motion is not above 0";
        case Sgp4Error::perturbed_eccentricity: return "its eccentricity leaves 0 to 1";
        case Sgp4Error::semi_latus_rectum: return "its semi-latus rectum falls below 0";
        case Sgp4Error::decayed: return "the orbit has decayed (below the earth's surface)";
        case Sgp4Error::none: break;
    }
    return "no place";
}

OrbitPoint propagated(const ElementOrbit& orbit, double utc_s) {
    const Sgp4Result result = orbit.sgp4->at((utc_s - orbit.epoch_utc_s) / 60);
    if (result.error != Sgp4Error::none) {
        throw DataError("SGP4 gives no place at that time: " + sgp4_failure(result.error) + " (error " +
                        std::to_string(static_cast<int>(result.error)) + ")");
    }
    const EarthFixedState fixed = earth_fixed_of(result.state, UNIX_EPOCH_JD + utc_s / DAY_S);
    return {fixed.position_km[0] * 1000, fixed.position_km[1] * 1000, fixed.position_km[2] * 1000};
}

}  // namespace

ElementOrbit::ElementOrbit(ElementSet elements)
    : set(std::make_shared<const ElementSet>(std::move(elements))),
      sgp4(std::make_shared<const Sgp4>(set->mean)),
      epoch_utc_s((set->mean.epoch_days_1950 - (UNIX_EPOCH_JD - julian_day_of_day_1950)) * DAY_S) {}

OrbitPoint slot_position(const FixedSlot& slot) {
    const double lon = radians(slot.longitude_east_deg);
    return {GEOSTATIONARY_RADIUS_M * std::cos(lon), GEOSTATIONARY_RADIUS_M * std::sin(lon), 0};
}

OrbitPoint position_at(const Orbit& orbit, double utc_s) {
    struct Place {
        double utc_s;
        OrbitPoint operator()(const FixedSlot& slot) const { return slot_position(slot); }  // there at every moment
        OrbitPoint operator()(const ElementOrbit& elements) const { return propagated(elements, utc_s); }
    };
    return std::visit(Place{utc_s}, orbit);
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

Orbit orbit_of(const Satellite& satellite) {
    if (satellite.elements) return *satellite.elements;
    return FixedSlot{east_longitude(satellite)};
}

}  // namespace veldaro::aim
