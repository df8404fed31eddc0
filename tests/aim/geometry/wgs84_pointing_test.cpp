#include "aim/geometry/wgs84_pointing.hpp"

#include <gtest/gtest.h>

namespace veldaro::aim {
namespace {

// Values from pymap3d, an independent WGS84 computation (heights above the
// ellipsoid), as tests/aim/data/pymap3d_pointing.py prints them for these
// pairs.
struct WorkedCase {
    double latitude, longitude, height_m, satellite_east;
    double azimuth, elevation, skew, range_km;
};

const WorkedCase WORKED[] = {
    {35.0833, -106.6167, 1600, -101, 170.283, 48.838, -7.978, 37145.774},
    {35.0833, -106.6167, 1600, -139, 227.843, 36.771, 37.548, 38029.384},
    {35.0833, -106.6167, 1600, -60, 118.482, 26.427, -46.257, 38931.963},
    {51.5, -0.1, 0, 28.2, 145.452, 25.411, -20.850, 39024.608},
    {-33.9, 151.2, 0, 156, 8.569, 50.281, 7.137, 37055.186},
    {21.3, -157.8, 0, 174, 235.912, 49.577, 50.633, 37102.972},
};

TEST(Wgs84Pointing, MatchesTheIndependentWorkedValues) {
    for (const WorkedCase& c : WORKED) {
        SCOPED_TRACE(::testing::Message() << c.latitude << "," << c.longitude << " to " << c.satellite_east);
        const Pointing p = wgs84_pointing(wgs84_site(c.latitude, c.longitude, c.height_m), FixedSlot{c.satellite_east});
        EXPECT_NEAR(p.azimuth_deg, c.azimuth, 0.001);
        EXPECT_NEAR(p.elevation_deg, c.elevation, 0.001);
        EXPECT_NEAR(p.skew_deg, c.skew, 0.001);
        EXPECT_NEAR(p.range_km, c.range_km, 0.001);  // a metre
    }
}

// Below the satellite on the equator: straight up, at the orbit's radius less
// the equatorial radius (6378.137 km), so 35786.033 km away, which light
// crosses in 119.3669 ms.
TEST(Wgs84Pointing, UnderTheSatelliteItIsStraightUpAtTheOrbitsHeight) {
    const Pointing p = wgs84_pointing(wgs84_site(0, 19.2, 0), FixedSlot{19.2});
    EXPECT_NEAR(p.elevation_deg, 90, 1e-9);
    EXPECT_NEAR(p.range_km, 35786.033, 1e-6);
    EXPECT_NEAR(p.delay_ms, 35786.033 / 299792.458 * 1000, 1e-6);
}

// On the site's meridian the polarisation needs no turn; east and west of it
// the turns are equal and opposite.
TEST(Wgs84Pointing, SkewIsZeroOnTheMeridianAndMirroredEitherSide) {
    const SiteFrame site = wgs84_site(45, 10, 0);
    EXPECT_NEAR(wgs84_pointing(site, FixedSlot{10}).skew_deg, 0, 1e-9);
    const double east = wgs84_pointing(site, FixedSlot{30}).skew_deg;
    const double west = wgs84_pointing(site, FixedSlot{-10}).skew_deg;
    EXPECT_LT(east, 0);  // as Albuquerque's satellite east of its meridian, in the table above
    EXPECT_NEAR(east, -west, 1e-9);
}

TEST(Wgs84Pointing, FullCircleBringsAnglesIntoZeroTo360) {
    const std::pair<double, double> cases[] = {{0, 0}, {360, 0}, {-10, 350}, {725, 5}, {359.5, 359.5}};
    for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(full_circle(in), out) << in;
}

}  // namespace
}  // namespace veldaro::aim
