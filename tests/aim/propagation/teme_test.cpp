// TEME to the earth-fixed frame: the earth's rotation by IAU 1982 GMST as
// ERFA computes it (eraGmst82, independent of this code), and a satellite
// that turns with the earth in TEME standing still in the earth-fixed frame.
#include "aim/propagation/teme.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <erfa.h>

#include "aim/propagation/sidereal_time.hpp"

namespace veldaro::aim {
namespace {

// 1980 January 1, 2000 January 1.5 (J2000), 2026 July 1 06:30 and 2045 March 3.9.
constexpr double moments[] = {2444239.5, 2451545.0, 2461222.7708333, 2468044.4};

TEST(Teme, GreenwichMeanSiderealTimeIsErfasIau1982) {
    for (const double jd : moments) {
        const double split = std::floor(jd);
        EXPECT_NEAR(greenwich_mean_sidereal_time(jd), eraGmst82(split, jd - split), 1e-9) << jd;
    }
}

TEST(Teme, AGeostationaryStateStandsStillAtItsLongitude) {
    const double radius = 42164.17;
    for (const double jd : moments) {
        // In TEME at the angle of GMST plus 30 degrees east, moving with the earth.
        const double angle = greenwich_mean_sidereal_time(jd) + 30.0 * std::acos(-1.0) / 180.0;
        const double speed = radius * earth_rotation_rad_s;
        const TemeState teme{{radius * std::cos(angle), radius * std::sin(angle), 0.0},
                             {-speed * std::sin(angle), speed * std::cos(angle), 0.0}};
        const EarthFixedState fixed = earth_fixed_of(teme, jd);
        EXPECT_NEAR(std::atan2(fixed.position_km[1], fixed.position_km[0]) * 180.0 / std::acos(-1.0), 30.0, 1e-9);
        EXPECT_NEAR(std::hypot(fixed.position_km[0], fixed.position_km[1]), radius, 1e-9);
        for (const double v : fixed.velocity_km_s) EXPECT_NEAR(v, 0.0, 1e-12);
    }
}

}  // namespace
}  // namespace veldaro::aim
