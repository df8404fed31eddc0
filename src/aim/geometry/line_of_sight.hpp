// The far end of a dish's line of sight, for a map: from the site along the
// satellite's true azimuth for a length on the ground, on the WGS84
// ellipsoid, rising at the satellite's elevation.
#pragma once

#include "aim/geometry/part.hpp"

namespace veldaro::aim {

inline constexpr double DEFAULT_SIGHT_LENGTH_M = 200;

struct SightEnd {
    double latitude_deg = 0;   // WGS84 geodetic, -90 to 90
    double longitude_deg = 0;  // WGS84, -180 to 180
    // The line's height at the far end above the level of the dish,
    // length_m * tan(elevation): negative for a line below the horizon.
    double rise_m = 0;
    double height_m = 0;  // above the ellipsoid: the site's height plus the rise
};

// The line of sight from a site at geodetic latitude_deg (-90 to 90),
// longitude_deg (any value) and height_m (above the ellipsoid, metres),
// towards true azimuth_deg (clockwise from north, any value) and
// elevation_deg (above the horizon, strictly between -90 and 90), for
// length_m metres (0 or more) on the ground.
//
// The point beneath the far end is the end of the geodesic of length_m
// from the site at azimuth_deg (GeographicLib's Geodesic::WGS84() direct
// problem, accurate to 15 nanometres), so the line on a map is the
// shortest path, also across the antimeridian and near a pole.
//
// The rise treats the ground as level over the line's length: the line
// climbs length_m * tan(elevation_deg) above the dish. A straight line in
// space whose foot lies length_m from the site stands higher, by about
// rise * (h + rise) / R + length_m^2 / (2 R), h the site's height and R
// the earth's radius (6371 km), for the curvature of the earth below the
// line and the line's height above it: 2.2 cm for the default 200 m at an
// elevation of 60 degrees from sea level, 7.6 cm from 1000 m up; at most
// 1e-3 of the rise plus length_m^2 / (2 R) (3 mm for 200 m) wherever the
// line ends below 6 km. A map viewer draws far coarser than that.
//
// Throws std::invalid_argument for a value that is not finite or out of
// its range.
SightEnd sight_end(double latitude_deg, double longitude_deg, double height_m, double azimuth_deg,
                   double elevation_deg, double length_m = DEFAULT_SIGHT_LENGTH_M);

}  // namespace veldaro::aim
