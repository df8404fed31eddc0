#include "aim/sphere_pointing.hpp"

#include "aim/aim_errors.hpp"
#include "dialogue/site_entry.hpp"
#include "pointing/look_angles.hpp"
#include "textio/arithmetic.hpp"

namespace veldaro::aim {

namespace {

// Each part keeps the sign of its hemisphere, as the 1994 operator typed a
// southern latitude: -35, -5, 0.
float part(double value, bool negative) { return static_cast<float>(negative ? -value : value); }

}  // namespace

SphereAngles sphere_pointing(const SitePosition& site, const Satellite& satellite) {
    const Angle& lat = site.latitude;
    const Angle& lon = site.longitude;
    const bool west = lon.negative;  // the 1994 longitude counts west positive
    ArithmeticState arith;
    arithmetic_reset(arith);
    Site s;
    s.latitude_rad = degrees_to_radians(
        dms_to_degrees(part(lat.whole, lat.negative), part(lat.minutes, lat.negative),
                       part(lat.seconds, lat.negative)));
    s.longitude_deg =
        dms_to_degrees(part(lon.whole, !west), part(lon.minutes, !west), part(lon.seconds, !west));
    try {
        statement_end_check(arith, PLACE_SITE_LONGITUDE_DEG);
        const LookAngles a = compute_look_angles(arith, s, static_cast<float>(satellite.position_w));
        return SphereAngles{a.true_azimuth_deg, a.elevation_deg};
    } catch (const RunError& e) {
        throw DataError("the 1994 spherical model fails for the satellite " + satellite.name +
                        " (arithmetic error " + std::to_string(e.number) + ")");
    }
}

}  // namespace veldaro::aim
