// Where a dish points on the WGS84 ellipsoid: the satellite on the equator
// at its longitude, GEOSTATIONARY_RADIUS_M from the earth's centre.
#pragma once

#include <array>

namespace veldaro::aim {

inline constexpr double GEOSTATIONARY_RADIUS_M = 42'164'170.0;
inline constexpr double LIGHT_SPEED_KM_PER_S = 299'792.458;

// The site's place on the earth and its local axes, worked out once per site.
struct SiteFrame {
    std::array<double, 3> position{};  // earth-centred, metres
    std::array<double, 3> east{}, north{}, up{};
};

struct Pointing {
    double azimuth_deg = 0;    // true, 0 to 360, clockwise from north
    double elevation_deg = 0;  // above the horizon
    double skew_deg = 0;       // LNB turn, above -90 up to 90 (clockwise from behind the dish)
    double range_km = 0;
    double delay_ms = 0;       // one way
};

// A satellite's place in the earth-centred frame (on the equator, so z = 0).
struct OrbitPoint {
    double x = 0, y = 0;
};

OrbitPoint orbit_point(double satellite_east_deg);

// Geodetic latitude and longitude (degrees, north and east positive) and
// height above the ellipsoid (metres).
SiteFrame wgs84_site(double latitude_deg, double longitude_deg, double height_m);

Pointing wgs84_pointing(const SiteFrame& site, const OrbitPoint& satellite);
// The unit vector from the site towards the satellite, earth-centred axes.
std::array<double, 3> satellite_direction(const SiteFrame& site, const OrbitPoint& satellite);
Pointing wgs84_pointing(const SiteFrame& site, double satellite_east_deg);

// An angle brought into 0 (inclusive) to 360 (exclusive).
double full_circle(double degrees);

}  // namespace veldaro::aim
