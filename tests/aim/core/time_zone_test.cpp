#include "aim/core/time_zone.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "aim/clock_text.hpp"
#include "aim/core/errors.hpp"

namespace veldaro::aim {
namespace {

using namespace std::chrono;
using veldaro::aim::testing::utc_seconds;

// TZ set (or unset) for one test, and put back after it.
class TzVariable {
public:
    explicit TzVariable(const char* value) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        if (value != nullptr) {
            setenv("TZ", value, 1);
        } else {
            unsetenv("TZ");
        }
    }
    ~TzVariable() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }
    TzVariable(const TzVariable&) = delete;
    TzVariable& operator=(const TzVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

std::string name_of(const TimeZone& zone) { return zone_name(zone); }

TEST(TimeZone, AnIanaNameIsTheDatabasesZone) {
    for (const char* name : {"Europe/London", "America/Denver", "Australia/Sydney", "UTC"}) {
        EXPECT_EQ(name_of(time_zone_named(name)), name);
    }
}

TEST(TimeZone, AnUnknownNameIsRefusedNamingIt) {
    for (const std::string name : {"Mars/Olympus_Mons", "europe/london", "", "Local"}) {
        try {
            time_zone_named(name);
            ADD_FAILURE() << name << " was accepted";
        } catch (const ParseError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + name + "'"), std::string::npos) << e.what();
        }
    }
}

// "local" is the zone TZ names, in each of the forms the C library reads.
TEST(TimeZone, LocalIsTheZoneTzNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Australia/Sydney", "Australia/Sydney"},
        {":Europe/London", "Europe/London"},
        {"/usr/share/zoneinfo/America/Denver", "America/Denver"},
        {"", "UTC"},
    };
    for (const auto& [tz, zone] : cases) {
        const TzVariable set(tz);
        EXPECT_EQ(name_of(time_zone_named("local")), zone) << "TZ=" << tz;
    }
    const TzVariable bad("Nowhere/Land");
    try {
        time_zone_named("local");
        ADD_FAILURE() << "TZ=Nowhere/Land was accepted";
    } catch (const ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("'Nowhere/Land' (from TZ)"), std::string::npos) << e.what();
    }
}

// Without TZ, "local" is the machine's zone: the one /etc/localtime links to.
TEST(TimeZone, LocalWithoutTzIsTheMachinesZone) {
    const TzVariable unset(nullptr);
    const std::string target = std::filesystem::read_symlink("/etc/localtime").string();
    const auto at = target.rfind("zoneinfo/");
    ASSERT_NE(at, std::string::npos) << target;
    EXPECT_EQ(name_of(time_zone_named("local")), target.substr(at + 9));
}

// America/Denver keeps the United States' rule: daylight time from 02:00
// on the second Sunday of March (8 March 2026) to 02:00 on the first Sunday
// of November (1 November): MST (-07:00) and MDT (-06:00). The days of the
// change have 23 and 25 hours. Australia/Sydney is ahead of UTC, so its
// day begins the UTC day before.
TEST(TimeZone, LocalDaysFollowTheZonesRules) {
    struct Case {
        const char* zone;
        year_month_day day;
        const char *start, *end;
    };
    const Case cases[] = {
        {"America/Denver", 2026y / December / 24, "2026-12-24T07:00:00Z", "2026-12-25T07:00:00Z"},
        {"America/Denver", 2026y / July / 1, "2026-07-01T06:00:00Z", "2026-07-02T06:00:00Z"},
        {"America/Denver", 2026y / March / 8, "2026-03-08T07:00:00Z", "2026-03-09T06:00:00Z"},
        {"America/Denver", 2026y / November / 1, "2026-11-01T06:00:00Z", "2026-11-02T07:00:00Z"},
        {"Australia/Sydney", 2026y / December / 24, "2026-12-23T13:00:00Z", "2026-12-24T13:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.start);
        const UtcInterval day = local_day(time_zone_named(c.zone), c.day);
        EXPECT_EQ(day.start_s, utc_seconds(c.start));
        EXPECT_EQ(day.end_s, utc_seconds(c.end));
    }
    const UtcInterval utc = local_day({}, 2026y / December / 24);
    EXPECT_EQ(utc.start_s, utc_seconds("2026-12-24T00:00:00Z"));
    EXPECT_EQ(utc.end_s, utc_seconds("2026-12-25T00:00:00Z"));
}

// America/Santiago moves its clocks at midnight: on 6 September 2026 (the
// first Sunday of September, by Chile's rule) local 00:00 does not exist,
// and the day starts when the clocks jump to 01:00 (-03:00).
TEST(TimeZone, ADayWhoseMidnightIsSkippedStartsAtTheJump) {
    const UtcInterval day = local_day(time_zone_named("America/Santiago"), 2026y / September / 6);
    EXPECT_EQ(day.start_s, utc_seconds("2026-09-06T04:00:00Z"));
    EXPECT_EQ(day.end_s, utc_seconds("2026-09-07T03:00:00Z"));
}

TEST(TimeZone, LocalDateIsTheDateOnTheZonesClocks) {
    const TimeZone denver = time_zone_named("America/Denver");
    EXPECT_EQ(local_date(denver, utc_seconds("2026-12-25T06:59:59Z")), 2026y / December / 24);
    EXPECT_EQ(local_date(denver, utc_seconds("2026-12-25T07:00:00Z")), 2026y / December / 25);
    EXPECT_EQ(local_date(time_zone_named("Australia/Sydney"), utc_seconds("2026-12-24T13:00:00Z")),
              2026y / December / 25);
    EXPECT_EQ(local_date({}, utc_seconds("2026-12-24T23:59:59Z") + 0.9), 2026y / December / 24);
}

}  // namespace
}  // namespace veldaro::aim
