#include "aim/output/time_text.hpp"

#include <string>

#include <gtest/gtest.h>

#include "aim/clock_text.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::utc_seconds;

// Local times by the zones' published rules: America/Denver MST -07:00 in
// winter, MDT -06:00 in summer; Europe/London GMT and, from 01:00 UTC on the
// last Sunday of March to 01:00 UTC on the last Sunday of October (28 March
// and 31 October 2027), BST +01:00; Australia/Sydney AEDT +11:00 in the
// southern summer, AEST +10:00 in winter; Liberia kept -00:44:30 until 1972.
TEST(TimeText, LocalTimesCarryTheZonesOffset) {
    struct Case {
        const char* utc;
        const char* zone;
        const char *local, *offset;
    };
    const Case cases[] = {
        {"2026-12-24T18:52:07Z", "America/Denver", "2026-12-24T11:52:07-07:00", "-07:00"},
        {"2026-07-01T18:00:00Z", "America/Denver", "2026-07-01T12:00:00-06:00", "-06:00"},
        {"2027-03-28T00:59:59Z", "Europe/London", "2027-03-28T00:59:59+00:00", "+00:00"},
        {"2027-03-28T01:00:00Z", "Europe/London", "2027-03-28T02:00:00+01:00", "+01:00"},
        {"2027-10-31T00:59:59Z", "Europe/London", "2027-10-31T01:59:59+01:00", "+01:00"},
        {"2027-10-31T01:00:00Z", "Europe/London", "2027-10-31T01:00:00+00:00", "+00:00"},
        {"2026-12-24T14:00:00Z", "Australia/Sydney", "2026-12-25T01:00:00+11:00", "+11:00"},
        {"2026-07-01T14:00:00Z", "Australia/Sydney", "2026-07-02T00:00:00+10:00", "+10:00"},
        {"1970-06-01T12:00:00Z", "Africa/Monrovia", "1970-06-01T11:15:30-00:44:30", "-00:44:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.utc);
        const TimeZone zone = time_zone_named(c.zone);
        EXPECT_EQ(iso_time(utc_seconds(c.utc), zone), c.local);
        EXPECT_EQ(utc_offset(utc_seconds(c.utc), zone), c.offset);
        EXPECT_EQ(zone_name(zone), c.zone);
    }
}

// Without a zone the time is UTC, written with Z; times round to the
// nearest second, and one that rounds up to midnight is the next day's.
TEST(TimeText, WithoutAZoneTimesAreUtcWithZ) {
    const double t = utc_seconds("2026-12-24T18:52:07Z");
    EXPECT_EQ(iso_time(t, {}), "2026-12-24T18:52:07Z");
    EXPECT_EQ(iso_time(t + 0.4, {}), "2026-12-24T18:52:07Z");
    EXPECT_EQ(iso_time(t + 0.6, {}), "2026-12-24T18:52:08Z");
    EXPECT_EQ(iso_time(utc_seconds("2026-12-31T23:59:59Z") + 0.6, {}), "2027-01-01T00:00:00Z");
    EXPECT_EQ(iso_time(utc_seconds("2026-12-31T23:59:59Z") + 0.6, time_zone_named("Europe/London")),
              "2027-01-01T00:00:00+00:00");
    EXPECT_EQ(zone_name({}), "UTC");
    EXPECT_EQ(utc_offset(t, {}), "+00:00");
}

}  // namespace
}  // namespace veldaro::aim
