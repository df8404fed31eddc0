// Time zones as a user names them: an IANA name such as Europe/London, or
// "local" for the machine's own zone (TZ honoured), looked up in the
// system's zone database (/usr/share/zoneinfo, Debian's tzdata), so the
// rules are the ones the system keeps up to date.
#pragma once

#include "aim/input/part.hpp"

#include <chrono>
#include <string_view>

#include <date/tz.h>

namespace veldaro::aim {

// A zone of the database, or none: UTC, written with Z, the same on any machine.
struct TimeZone {
    const date::time_zone* zone = nullptr;
};

// "local": the zone named by TZ (":Name", a path under a zoneinfo
// directory, or empty for UTC) or, without TZ, the machine's /etc/localtime;
// otherwise an IANA name, exactly as the database spells it. An unknown
// name is a ParseError naming it.
TimeZone time_zone_named(std::string_view name);

// [start, end) of a local calendar day, in UTC seconds since 1970: 23, 24
// or 25 hours. A day whose midnight the clocks skip starts when they jump.
struct UtcInterval {
    double start_s = 0, end_s = 0;
};
UtcInterval local_day(const TimeZone& zone, std::chrono::year_month_day day);

// The local calendar date at a UTC time (seconds since 1970, finite).
std::chrono::year_month_day local_date(const TimeZone& zone, double utc_s);

}  // namespace veldaro::aim
