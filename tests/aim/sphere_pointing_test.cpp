#include "aim/geometry/sphere_pointing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "aim/input/coordinates.hpp"
#include "aim/input/list_reader.hpp"
#include "aim/geometry/wgs84_pointing.hpp"

namespace veldaro::aim {
namespace {

// The worked example of the 1994 rules: 35 5 0 N, 106 37 0 W; every value a
// single-precision value.
TEST(SpherePointing, GivesThe1994NumbersForTheWorkedExample) {
    const SitePosition site = parse_site_position("35 5 0 N 106 37 0 W");
    const struct {
        double position_w;
        float azimuth, elevation;
    } cases[] = {{101, 170.290619f, 48.8082962f}, {139, 227.814896f, 36.7507057f}, {60, 118.511421f, 26.411993f}};
    for (const auto& c : cases) {
        const SphereAngles a = sphere_pointing(sphere_site(site), Satellite{"", c.position_w});
        EXPECT_EQ(static_cast<float>(a.azimuth_deg), c.azimuth) << c.position_w;
        EXPECT_EQ(static_cast<float>(a.elevation_deg), c.elevation) << c.position_w;
    }
}

// A southern site keeps its parts' signs as the 1994 operator typed them
// (-35, -5, 0): 9.70937634 and 312.18512 for 101 W and 139 W.
TEST(SpherePointing, ASouthernSiteAsThe1994OperatorTypedIt) {
    const SitePosition site = parse_site_position("35:05:00S,106:37:00W");
    EXPECT_EQ(static_cast<float>(sphere_pointing(sphere_site(site), Satellite{"", 101}).azimuth_deg), 9.70937634f);
    EXPECT_EQ(static_cast<float>(sphere_pointing(sphere_site(site), Satellite{"", 139}).azimuth_deg), 312.18512f);
}

// veldaro's west rule takes the difference of longitudes the short way round
// the 180th meridian: at 35 5 N, 170 W a satellite listed as -170 (170 E)
// stands south west, at 212.3 as the README's mends say, not at 147.7.
TEST(SpherePointing, TakesTheWestRuleTheShortWayRound) {
    const SitePosition site = parse_site_position("35:05N,170:00W");
    EXPECT_NEAR(sphere_pointing(sphere_site(site), Satellite{"", -170}).azimuth_deg, 212.34, 0.01);
    EXPECT_NEAR(sphere_pointing(sphere_site(site), Satellite{"", 190}).azimuth_deg, 212.343918, 1e-5);
}

// What the README says of the spherical model: within 0.04 degree of WGS84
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
            const Pointing p = wgs84_pointing(frame, -s.position_w);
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
