#include "aim/geometry/sphere_pointing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "aim/input/coordinates.hpp"
#include "aim/input/list_reader.hpp"
#include "aim/geometry/wgs84_pointing.hpp"

namespace veldaro::aim {
namespace {

// The sphere model is veldaro's look-angle computation: for 35 5 0 N,
// 106 37 0 W the same singles that tests/pointing/look_angles_test.cpp pins
// step by step and checks against the double geometry.
TEST(SpherePointing, GivesThe1994NumbersForTheWorkedExample) {
    const SitePosition site = parse_site_position("35 5 0 N 106 37 0 W");
    const struct {
        double position_w;
        float azimuth, elevation;
    } cases[] = {{101, 170.290619f, 48.8082962f}, {139, 227.814896f, 36.7507057f}, {60, 118.511421f, 26.411993f}};
    for (const auto& c : cases) {
        const SphereAngles a = sphere_pointing(sphere_site(site), Satellite{"", c.position_w, {}});
        EXPECT_EQ(static_cast<float>(a.azimuth_deg), c.azimuth) << c.position_w;
        EXPECT_EQ(static_cast<float>(a.elevation_deg), c.elevation) << c.position_w;
    }
}

// A southern site keeps its parts' signs as the 1994 operator typed them
// (-35, -5, 0): 9.70937634 and 312.18512 for 101 W and 139 W.
TEST(SpherePointing, ASouthernSiteAsThe1994OperatorTypedIt) {
    const SitePosition site = parse_site_position("35:05:00S,106:37:00W");
    EXPECT_EQ(static_cast<float>(sphere_pointing(sphere_site(site), Satellite{"", 101, {}}).azimuth_deg), 9.70937634f);
    EXPECT_EQ(static_cast<float>(sphere_pointing(sphere_site(site), Satellite{"", 139, {}}).azimuth_deg), 312.18512f);
}

// veldaro's west rule takes the difference of longitudes the short way round
// the 180th meridian: at 35 5 N, 170 W a satellite listed as -170 (170 E) is
// the one listed as 190, 20 degrees west, and stands south west where the
// great-circle bearing to the point below it says (worked out here in double),
// not at its mirror 147.7 south east.
TEST(SpherePointing, TakesTheWestRuleTheShortWayRound) {
    const SitePosition site = parse_site_position("35:05N,170:00W");
    const double minus_170 = sphere_pointing(sphere_site(site), Satellite{"", -170, {}}).azimuth_deg;
    const double plus_190 = sphere_pointing(sphere_site(site), Satellite{"", 190, {}}).azimuth_deg;
    EXPECT_NEAR(minus_170, plus_190, 1e-4);  // single rounding of two differences
    const double lat = (35 + 5.0 / 60) * std::numbers::pi / 180;
    const double west = -20 * std::numbers::pi / 180;  // the satellite's east longitude less the site's
    const double bearing = std::atan2(std::sin(west), -std::sin(lat) * std::cos(west)) * 180 / std::numbers::pi;
    EXPECT_NEAR(plus_190, bearing + 360, 1e-4);
}

// What docs/accuracy.md says of the spherical model: within 0.04 degree of WGS84
// in elevation and 0.05 in azimuth, for satellites from 10 to 80 degrees up,
// across the 180th meridian from the site too.
TEST(SpherePointing, StaysNearTheEllipsoidAwayFromTheZenith) {
    const auto satellites =
        read_satellite_list_file(std::string(VELDARO_SOURCE_DIR) + "/data/SATELLIT.LST");
    double worst_azimuth = 0, worst_elevation = 0;
    int pairs = 0;
    for (int i = 0; i < 600; ++i) {
        const double lat = (i * 7919 % 14000) / 100.0 - 70;
        const double lon = (i * 104729 % 36000) / 100.0 - 180;
        const SitePosition site = parse_site_position(std::to_string(lat) + "," + std::to_string(lon));
        const SiteFrame frame = wgs84_site(lat, lon, 0);
        for (const Satellite& s : satellites) {
            const Pointing p = wgs84_pointing(frame, FixedSlot{-s.position_w});
            if (p.elevation_deg < 10 || p.elevation_deg > 80) continue;
            const SphereAngles a = sphere_pointing(sphere_site(site), s);
            worst_azimuth = std::max(worst_azimuth, std::fabs(std::remainder(a.azimuth_deg - p.azimuth_deg, 360.0)));
            worst_elevation = std::max(worst_elevation, std::fabs(a.elevation_deg - p.elevation_deg));
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 10000);
    EXPECT_LT(worst_azimuth, 0.05);
    EXPECT_LT(worst_elevation, 0.04);
}

}  // namespace
}  // namespace veldaro::aim
