#include "aim/wgs84_pointing.hpp"

#include <GeographicLib/Geocentric.hpp>

#include <cmath>
#include <numbers>
#include <vector>

#include "aim/geometry/skew.hpp"

namespace veldaro::aim {

namespace {

using Vec = std::array<double, 3>;

constexpr double DEGREE = std::numbers::pi / 180;

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// `v` less its part along the unit vector `axis`.
Vec across(const Vec& v, const Vec& axis) {
    const double along = dot(v, axis);
    return {v[0] - along * axis[0], v[1] - along * axis[1], v[2] - along * axis[2]};
}

// Seen from behind the dish, looking along `los` at the satellite, the turn
// from the site's up to the earth's axis, both projected across the line of
// sight. Looking along an axis, a right-handed turn about it is clockwise.
double skew_angle(const Vec& up, const Vec& los) {
    const Vec up_across = across(up, los);
    const Vec axis_across = across(Vec{0, 0, 1}, los);
    const double turn = std::atan2(dot(cross(up_across, axis_across), los), dot(up_across, axis_across));
    return polarisation_angle(turn / DEGREE);
}

}  // namespace

double full_circle(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360;
    return r >= 360 ? 0 : r;
}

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
    const double lon = satellite_east_deg * DEGREE;
    return {GEOSTATIONARY_RADIUS_M * std::cos(lon), GEOSTATIONARY_RADIUS_M * std::sin(lon)};
}

Pointing wgs84_pointing(const SiteFrame& site, double satellite_east_deg) {
    return wgs84_pointing(site, orbit_point(satellite_east_deg));
}

std::array<double, 3> satellite_direction(const SiteFrame& site, const OrbitPoint& satellite) {
    const Vec d{satellite.x - site.position[0], satellite.y - site.position[1], -site.position[2]};
    const double range = std::sqrt(dot(d, d));
    return {d[0] / range, d[1] / range, d[2] / range};
}

Pointing wgs84_pointing(const SiteFrame& site, const OrbitPoint& satellite) {
    const Vec d{satellite.x - site.position[0], satellite.y - site.position[1], -site.position[2]};
    const double range = std::sqrt(dot(d, d));
    const double e = dot(d, site.east);
    const double n = dot(d, site.north);
    const double u = dot(d, site.up);
    Pointing p;
    p.azimuth_deg = full_circle(std::atan2(e, n) / DEGREE);
    p.elevation_deg = std::atan2(u, std::hypot(e, n)) / DEGREE;
    const Vec los{d[0] / range, d[1] / range, d[2] / range};
    p.skew_deg = skew_angle(site.up, los);
    p.range_km = range / 1000;
    p.delay_ms = p.range_km / LIGHT_SPEED_KM_PER_S * 1000;
    return p;
}

}  // namespace veldaro::aim
