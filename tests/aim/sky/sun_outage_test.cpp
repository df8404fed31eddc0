#include "aim/sky/sun_outage.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aim/clock_text.hpp"
#include "aim/geometry/wgs84_pointing.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::seconds_of_day;

// The windows were worked out once, independently of this program, by
// tests/aim/data/sun_outage_reference.py: the sun from the NOAA Global
// Monitoring Laboratory's solar position equations (after Meeus,
// Astronomical Algorithms, ch. 25), the site and satellite on the WGS84
// ellipsoid, and the separation sampled every 2 seconds through each day.
// A 0.6 m dish at 12 GHz; times UTC.
struct Window {
    const char* date;
    const char *start, *peak, *end;
    double min_separation_deg;
};

struct OutageCase {
    const char* what;
    double latitude, longitude, height_m, satellite_east;
    int year;
    std::vector<Window> windows;
};

const OutageCase CASES[] = {
    {"Albuquerque, 101 W", 35.0833, -106.6167, 1600, -101, 2027,
     {{"2027-03-02", "18:49:08", "18:52:56", "18:56:44", 1.4428}, {"2027-03-03", "18:47:15", "18:52:43", "18:58:11", 1.0597},
      {"2027-03-04", "18:46:07", "18:52:30", "18:58:53", 0.6750}, {"2027-03-05", "18:45:27", "18:52:17", "18:59:07", 0.2888},
      {"2027-03-06", "18:45:08", "18:52:03", "18:58:58", 0.0987}, {"2027-03-07", "18:45:10", "18:51:48", "18:58:27", 0.4875},
      {"2027-03-08", "18:45:36", "18:51:34", "18:57:31", 0.8773}, {"2027-03-09", "18:46:37", "18:51:19", "18:56:00", 1.2682},
      {"2027-03-10", "18:49:11", "18:51:03", "18:52:56", 1.6600}, {"2027-10-03", "18:26:45", "18:29:51", "18:32:56", 1.5428},
      {"2027-10-04", "18:24:24", "18:29:32", "18:34:40", 1.1572}, {"2027-10-05", "18:23:02", "18:29:14", "18:35:25", 0.7724},
      {"2027-10-06", "18:22:11", "18:28:56", "18:35:41", 0.3887}, {"2027-10-07", "18:21:42", "18:28:38", "18:35:34", 0.0067},
      {"2027-10-08", "18:21:35", "18:28:21", "18:35:07", 0.3754}, {"2027-10-09", "18:21:51", "18:28:04", "18:34:18", 0.7556},
      {"2027-10-10", "18:22:35", "18:27:48", "18:33:02", 1.1343}, {"2027-10-11", "18:24:12", "18:27:33", "18:30:53", 1.5116}}},
    // South of the equator the satellite stands north of the celestial
    // equator, so the windows fall after the March equinox and before September's.
    {"Sydney, 156 E", -33.9, 151.2, 0, 156, 2027,
     {{"2027-03-31", "01:33:58", "01:37:36", "01:41:14", 1.4669}, {"2027-04-01", "01:31:54", "01:37:18", "01:42:42", 1.0798},
      {"2027-04-02", "01:30:40", "01:37:00", "01:43:21", 0.6941}, {"2027-04-03", "01:29:54", "01:36:43", "01:43:31", 0.3097},
      {"2027-04-04", "01:29:30", "01:36:25", "01:43:20", 0.0731}, {"2027-04-05", "01:29:26", "01:36:07", "01:42:49", 0.4543},
      {"2027-04-06", "01:29:46", "01:35:50", "01:41:54", 0.8338}, {"2027-04-07", "01:30:37", "01:35:33", "01:40:29", 1.2114},
      {"2027-04-08", "01:32:33", "01:35:16", "01:37:59", 1.5872}, {"2027-09-05", "01:28:33", "01:32:10", "01:35:47", 1.4710},
      {"2027-09-06", "01:26:30", "01:31:50", "01:37:10", 1.1002}, {"2027-09-07", "01:25:13", "01:31:30", "01:37:47", 0.7277},
      {"2027-09-08", "01:24:22", "01:31:09", "01:37:56", 0.3534}, {"2027-09-09", "01:23:53", "01:30:48", "01:37:44", 0.0227},
      {"2027-09-10", "01:23:43", "01:30:27", "01:37:12", 0.3999}, {"2027-09-11", "01:23:56", "01:30:06", "01:36:17", 0.7788},
      {"2027-09-12", "01:24:38", "01:29:45", "01:34:53", 1.1590}, {"2027-09-13", "01:26:17", "01:29:24", "01:32:30", 1.5404}}},
};

// Seconds from the window's time to ours (all these windows are clear of midnight).
double off_by(double ours_s, const char* theirs) {
    const double ours_of_day = ours_s - 86400 * std::floor(ours_s / 86400);
    return ours_of_day - seconds_of_day(theirs);
}

TEST(SunOutage, WindowsMatchTheIndependentComputationToAMinute) {
    for (const OutageCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const SiteFrame site = wgs84_site(c.latitude, c.longitude, c.height_m);
        const SunSky sky(c.year, site.position);
        const std::vector<SunOutage> found = sun_outages(
            sky, satellite_direction(site, slot_position({c.satellite_east})), outage_threshold_deg(0.6, 12));
        ASSERT_EQ(found.size(), c.windows.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            const Window& w = c.windows[i];
            SCOPED_TRACE(w.date);
            EXPECT_EQ(utc_date(found[i].peak_s), w.date);
            EXPECT_NEAR(off_by(found[i].start_s, w.start), 0, 60);
            EXPECT_NEAR(off_by(found[i].peak_s, w.peak), 0, 60);
            EXPECT_NEAR(off_by(found[i].end_s, w.end), 0, 60);
            EXPECT_NEAR(found[i].min_separation_deg, w.min_separation_deg, 0.01);
        }
    }
}

// Half the beamwidth, 35 wavelengths over the diameter, plus the sun's
// 0.267 degree: at 12 GHz the wavelength is 299792458 / 12e9 = 0.0249827 m.
TEST(SunOutage, ThresholdIsHalfTheBeamPlusTheSunsRadius) {
    EXPECT_NEAR(outage_threshold_deg(0.6, 12), 35 * 0.0249827 / 0.6 + 0.267, 1e-6);
    EXPECT_NEAR(outage_threshold_deg(2.4, 4), 35 * 0.0749481 / 2.4 + 0.267, 1e-6);
}

// A bigger dish has a narrower beam: fewer days, each of them shorter, and
// every one within a day of the small dish's.
TEST(SunOutage, ABiggerDishHasFewerAndShorterOutages) {
    const SiteFrame site = wgs84_site(35.0833, -106.6167, 1600);
    const SunSky sky(2027, site.position);
    const Vector3 satellite = satellite_direction(site, slot_position({-101}));
    const std::vector<SunOutage> small = sun_outages(sky, satellite, outage_threshold_deg(0.6, 12));
    const std::vector<SunOutage> big = sun_outages(sky, satellite, outage_threshold_deg(1.8, 12));
    ASSERT_FALSE(big.empty());
    EXPECT_LT(big.size(), small.size());
    for (const SunOutage& b : big) {
        const auto same_day = std::find_if(small.begin(), small.end(),
                                           [&](const SunOutage& s) { return utc_date(s.peak_s) == utc_date(b.peak_s); });
        ASSERT_NE(same_day, small.end()) << utc_date(b.peak_s);
        EXPECT_GT(b.start_s, same_day->start_s);
        EXPECT_LT(b.end_s, same_day->end_s);
        EXPECT_NEAR(b.peak_s, same_day->peak_s, 1);
    }
}

// 1804291200 is 2027-03-06 00:00:00 UTC; times round to the nearest second,
// and a time that rounds up to midnight belongs to the next day.
TEST(SunOutage, UtcDatesAndTimesRoundToTheSecond) {
    EXPECT_EQ(utc_date(1804291200), "2027-03-06");
    EXPECT_EQ(utc_time(1804291200 + 18 * 3600 + 52 * 60 + 3.4), "18:52:03");
    EXPECT_EQ(utc_time(1804291200 + 59.6), "00:01:00");
    EXPECT_EQ(utc_date(1804291200 - 0.4), "2027-03-06");
    EXPECT_EQ(utc_time(1804291200 - 0.4), "00:00:00");
    EXPECT_EQ(utc_date(1804291200 - 0.6), "2027-03-05");
    EXPECT_EQ(utc_time(1804291200 - 0.6), "23:59:59");
    EXPECT_EQ(utc_date(1830297599.6), "2028-01-01");
}

}  // namespace
}  // namespace veldaro::aim
