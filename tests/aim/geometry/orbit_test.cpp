// A satellite's orbit: a geostationary slot stands still, on the equator at
// the geostationary radius, and the longitude below a place is the slot's.
#include "aim/geometry/satellite.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>


namespace veldaro::aim {
namespace {

TEST(Orbit, AFixedSlotStandsOnTheEquatorAtTheSamePlaceAtEveryMoment) {
    const Orbit slot = FixedSlot{19.2};
    const OrbitPoint at_epoch = position_at(slot, 0);
    // 2026-07-01T00:00:00Z, and a century on.
    for (const double utc_s : {1782864000.0, 4938537600.0}) {
        const OrbitPoint p = position_at(slot, utc_s);
        EXPECT_EQ(p.x, at_epoch.x);
        EXPECT_EQ(p.y, at_epoch.y);
        EXPECT_EQ(p.z, 0);
    }
    EXPECT_NEAR(std::hypot(at_epoch.x, at_epoch.y), 42'164'170.0, 1e-6);  // a sidereal day's circular orbit
    EXPECT_NEAR(std::atan2(at_epoch.y, at_epoch.x) * 180 / std::numbers::pi, 19.2, 1e-12);
}

// Degrees east of each slot as the list writes it (degrees west): the
// longitude below its place, -180 exclusive to 180, and no negative zero.
TEST(Orbit, TheLongitudeBelowASlotIsTheSlot) {
    const struct {
        double position_w, east;
    } cases[] = {{-19.2, 19.2}, {101, -101}, {61.5, -61.5}, {0, 0}, {-0.0, 0}, {180, 180}, {-180, 180},
                 {0.8, -0.8}, {-179.9, 179.9}, {179.9, -179.9}, {-359, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position_w);
        const double east = longitude_below(position_at(orbit_of(Satellite{"", c.position_w, {}}), 0));
        EXPECT_NEAR(east, c.east, 1e-12);
        EXPECT_FALSE(std::signbit(east) && east == 0);
    }
}

// Off the equator too: the point below a place north or south of it.
TEST(Orbit, TheLongitudeBelowAnyPlaceIsItsMeridian) {
    EXPECT_NEAR(longitude_below({0, -20e6, 17e6}), -90, 1e-12);
    EXPECT_NEAR(longitude_below({-15e6, -15e6, -12e6}), -135, 1e-12);
    EXPECT_NEAR(longitude_below({1e6, 1e6, 39e6}), 45, 1e-12);
}

}  // namespace
}  // namespace veldaro::aim
