// Aiming by the sun: where a compass is not to be trusted, the moments the
// sun stands at the satellite's true azimuth, when a vertical stick's
// shadow points straight away from the satellite and so shows its azimuth
// on the ground.
#pragma once

#include "aim/sky/part.hpp"

#include <vector>

#include "aim/sky/sun_sky.hpp"
#include "aim/geometry/wgs84_pointing.hpp"

namespace veldaro::aim {

struct SunAim {
    double utc_s = 0;              // seconds since 1970-01-01
    double sun_elevation_deg = 0;  // of the sun's centre, without refraction: above 0
    bool operator==(const SunAim&) const = default;
};

// The instants in [start_utc_s, end_utc_s) when the sun, above the horizon,
// stands at `azimuth_deg` (true, clockwise from north, any finite value),
// in time order, for the site whose frame is `site` and whose sky is `sky`.
// The interval must lie within a day of the sky's year, or std::invalid_argument.
// Within a second (SunSky's sun takes UT1 as UTC); none, one, or
// (for an azimuth the sun's path meets twice, north of east or west seen
// from the north) two a day; two passes less than a minute apart may be missed.
std::vector<SunAim> sun_aim_times(const SunSky& sky, const SiteFrame& site, double azimuth_deg, double start_utc_s,
                                  double end_utc_s);

}  // namespace veldaro::aim
