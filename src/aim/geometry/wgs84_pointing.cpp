#include "aim/geometry/wgs84_pointing.hpp"

#include <GeographicLib/Geocentric.hpp>

#include <cmath>
#include <vector>

#include "aim/geometry/angles.hpp"
#include "aim/geometry/skew.hpp"

namespace veldaro::aim {

namespace {

// Seen from behind the dish, looking along `los` at the satellite, the turn
// from the site's up to the earth's axis, both projected across the line of
// sight. Looking along an axis, a right-handed turn about it is clockwise.
double skew_angle(const Vector3& up, const Vector3& los) {
    const Vector3 up_across = across(up, los);
    const Vector3 axis_across = across(Vector3{0, 0, 1}, los);
    const double turn = std::atan2(dot(cross(up_across, axis_across), los), dot(up_across, axis_across));
    return polarisation_angle(degrees(turn));
}

}  // namespace

SiteFrame wgs84_site(double latitude_deg, double longitude_deg, double height_m) {
    SiteFrame f;
    std::vector<double> m(9);  // a 3 by 3 matrix, row by row
    GeographicLib::Geocentric::WGS84().Forward(latitude_deg, longitude_deg, height_m, f.position[0],
                                               f.position[1], f.position[2], m);
    // The columns of the rotation from local (east, north, up) to earth-centred axes.
    f.east = {m[0], m[3], m[6]};
    f.north = {m[1], m[4], m[7]};
    f.up = {m[2], m[5], m[8]};
    return f;
}

OrbitPoint orbit_point(double satellite_east_deg) {
    const double lon = radians(satellite_east_deg);
    return {GEOSTATIONARY_RADIUS_M * std::cos(lon), GEOSTATIONARY_RADIUS_M * std::sin(lon)};
}

Pointing wgs84_pointing(const SiteFrame& site, double satellite_east_deg) {
    return wgs84_pointing(site, orbit_point(satellite_east_deg));
}

Vector3 satellite_direction(const SiteFrame& site, const OrbitPoint& satellite) {
    const Vector3 d{satellite.x - site.position[0], satellite.y - site.position[1], -site.position[2]};
    const double range = std::sqrt(dot(d, d));
    return {d[0] / range, d[1] / range, d[2] / range};
}

Pointing wgs84_pointing(const SiteFrame& site, const OrbitPoint& satellite) {
    const Vector3 d{satellite.x - site.position[0], satellite.y - site.position[1], -site.position[2]};
    const double range = std::sqrt(dot(d, d));
    const double e = dot(d, site.east);
    const double n = dot(d, site.north);
    const double u = dot(d, site.up);
    Pointing p;
    p.azimuth_deg = full_circle(degrees(std::atan2(e, n)));
    p.elevation_deg = degrees(std::atan2(u, std::hypot(e, n)));
    const Vector3 los{d[0] / range, d[1] / range, d[2] / range};
    p.skew_deg = skew_angle(site.up, los);
    p.range_km = range / 1000;
    p.delay_ms = p.range_km / LIGHT_SPEED_KM_PER_S * 1000;
    return p;
}

}  // namespace veldaro::aim
