#include "aim/sky/sun_aim.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aim/clock_text.hpp"
#include "aim/output/time_text.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::utc_seconds;

// The passes were worked out once, independently of this program, by
// tests/aim/data/sun_aim_reference.py: the NOAA sun (after Meeus) of the
// sun-outage reference, the azimuth sampled every 2 seconds. Each interval
// is the site's local day of 2026 in UTC; the azimuths are the satellites'
// (from the WGS84 pointing), but for Honolulu's 70 degrees, north of east,
// where no geostationary satellite stands from the north: there the sun's
// path, passing north of the zenith in June, meets the azimuth twice.
// The reference writes its times to the second and its sun is good to
// about 0.01 degree: ours must agree to 5 seconds and 0.01 degree.
struct Pass {
    const char* utc;
    double elevation_deg;
};

struct AimCase {
    const char* what;
    double latitude, longitude, height_m, azimuth_deg;
    const char* day_start_utc;
    std::vector<Pass> passes;
};

const AimCase CASES[] = {
    {"Albuquerque, 101 W, 24 December", 35.0833, -106.6167, 1600, 170.283, "2026-12-24T07:00:00Z",
     {{"2026-12-24T18:29:50Z", 30.879}}},
    {"Sydney, 156 E, 21 June", -33.9, 151.2, 0, 8.569, "2026-06-20T14:00:00Z", {{"2026-06-21T01:25:19Z", 32.169}}},
    {"Oslo, 60 E, 21 June", 59.91, 10.75, 0, 126.684, "2026-06-20T22:00:00Z", {{"2026-06-21T08:45:36Z", 44.840}}},
    {"Oslo, 60 E, 21 December: the sun rises south of it", 59.91, 10.75, 0, 126.684, "2026-12-20T23:00:00Z", {}},
    {"Honolulu, 70 degrees, 21 June", 21.3, -157.8, 0, 70, "2026-06-21T10:00:00Z",
     {{"2026-06-21T16:59:54Z", 14.140}, {"2026-06-21T22:05:50Z", 83.343}}},
    {"Honolulu, 174 E, 21 June: the sun passes north", 21.3, -157.8, 0, 235.912, "2026-06-21T10:00:00Z", {}},
    {"Honolulu, 174 E, 21 December", 21.3, -157.8, 0, 235.912, "2026-12-21T10:00:00Z",
     {{"2026-12-22T02:29:22Z", 16.470}}},
};

TEST(SunAim, PassesMatchTheIndependentComputationToSeconds) {
    for (const AimCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const SiteFrame site = wgs84_site(c.latitude, c.longitude, c.height_m);
        const SunSky sky(2026, site.position);
        const double start = utc_seconds(c.day_start_utc);
        const std::vector<SunAim> found = sun_aim_times(sky, site, c.azimuth_deg, start, start + 86400);
        ASSERT_EQ(found.size(), c.passes.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(c.passes[i].utc);
            EXPECT_NEAR(found[i].utc_s, utc_seconds(c.passes[i].utc), 5) << iso_time(found[i].utc_s, {});
            EXPECT_NEAR(found[i].sun_elevation_deg, c.passes[i].elevation_deg, 0.01);
        }
    }
}

// The interval is half open: a pass at its end belongs to the next one.
TEST(SunAim, APassBelongsToTheIntervalItStartsIn) {
    const SiteFrame site = wgs84_site(35.0833, -106.6167, 1600);
    const SunSky sky(2026, site.position);
    const double start = utc_seconds("2026-12-24T07:00:00Z");
    const std::vector<SunAim> day = sun_aim_times(sky, site, 170.283, start, start + 86400);
    ASSERT_EQ(day.size(), 1U);
    const double pass = day[0].utc_s;
    EXPECT_TRUE(sun_aim_times(sky, site, 170.283, start, pass - 1).empty());
    EXPECT_EQ(sun_aim_times(sky, site, 170.283, pass - 1, start + 86400).size(), 1U);
    EXPECT_TRUE(sun_aim_times(sky, site, 170.283, pass + 1, start + 86400).empty());
}

// The sun of a year is known a day either side of it, and no further.
TEST(SunAim, AnIntervalOutsideTheSunsYearIsRefused) {
    const SiteFrame site = wgs84_site(35.0833, -106.6167, 1600);
    const SunSky sky(2026, site.position);
    const double start_of_2027 = utc_seconds("2026-12-31T00:00:00Z") + 86400;
    EXPECT_NO_THROW(sun_aim_times(sky, site, 170.283, start_of_2027, start_of_2027 + 86400));
    EXPECT_THROW(sun_aim_times(sky, site, 170.283, start_of_2027 + 86400, start_of_2027 + 2 * 86400),
                 std::invalid_argument);
    EXPECT_THROW(sun_aim_times(sky, site, 170.283, sky.year_start_s() - 2 * 86400, sky.year_start_s()),
                 std::invalid_argument);
    EXPECT_THROW(sun_aim_times(sky, site, 170.283, start_of_2027, start_of_2027 - 1), std::invalid_argument);
}

}  // namespace
}  // namespace veldaro::aim
