#include "aim/geometry/sphere_pointing.hpp"

#include <string>

#include "aim/core/errors.hpp"
#include "pointing/look_angles.hpp"
#include "textio/arithmetic.hpp"

namespace veldaro::aim {

namespace {

// Each part keeps the sign of its hemisphere, as the 1994 operator typed a
// southern latitude: -35, -5, 0.
Dms typed_parts(const Angle& a, bool negative) {
    const auto part = [negative](double value) { return static_cast<float>(negative ? -value : value); };
    return Dms{part(a.whole), part(a.minutes), part(a.seconds)};
}

}  // namespace

Site sphere_site(const SitePosition& position) {
    ArithmeticState arith;
    arithmetic_reset(arith);
    Site s;
    s.latitude = typed_parts(position.latitude, position.latitude.negative);
    // The 1994 longitude counts west positive.
    s.longitude = typed_parts(position.longitude, !position.longitude.negative);
    s.latitude_rad = degrees_to_radians(dms_to_degrees(s.latitude));
    s.longitude_deg = dms_to_degrees(s.longitude);
    return s;
}

SphereAngles sphere_pointing(const Site& site, const Satellite& satellite) {
    ArithmeticState arith;
    arithmetic_reset(arith);
    try {
        const LookAngles a = compute_look_angles(arith, site, static_cast<float>(satellite.position_w));
        return SphereAngles{a.true_azimuth_deg, a.elevation_deg};
    } catch (const RunError& e) {
        throw DataError("the 1994 spherical model fails for the satellite " + satellite.name +
                        " (arithmetic error " + std::to_string(e.number) + ")");
    }
}

}  // namespace veldaro::aim
