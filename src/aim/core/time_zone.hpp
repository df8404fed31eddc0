// Time zones as a user names them: an IANA name such as Europe/London, or
// "local" for the machine's own zone with TZ honoured as the C library
// reads it. Names are looked up in the system's zone database
// (/usr/share/zoneinfo, Debian's tzdata), so the rules are the ones the
// system keeps up to date; a POSIX rule in TZ carries its own.
#pragma once

#include "aim/core/part.hpp"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include <date/tz.h>

namespace veldaro::aim {

struct PosixRule;  // a POSIX TZ rule, as "CET-1CEST,M3.5.0,M10.5.0/3"

// A zone of the database, a POSIX rule, or neither: UTC, written with Z,
// the same on any machine.
struct TimeZone {
    const date::time_zone* zone = nullptr;
    std::shared_ptr<const PosixRule> rule;
};

// "local": the zone TZ names as the C library reads it (":" first or not,
// a name or a file of a zoneinfo directory, else a POSIX rule; empty is
// UTC) or, without TZ, the machine's /etc/localtime; otherwise an IANA
// name, exactly as the database spells it. An unknown name is a
// ParseError naming it.
TimeZone time_zone_named(std::string_view name);

// True for UTC itself, the zone of no --tz.
bool is_utc(const TimeZone& zone);

// The zone's name as the database spells it ("America/Denver"), the rule
// as TZ gives it, or "UTC".
std::string zone_name(const TimeZone& zone);

// The zone's offset from UTC at a moment.
std::chrono::seconds offset_at(const TimeZone& zone, std::chrono::sys_seconds t);

// [start, end) of a local calendar day, in UTC seconds since 1970: 23, 24
// or 25 hours. A day whose midnight the clocks skip starts when they jump.
struct UtcInterval {
    double start_s = 0, end_s = 0;
};
UtcInterval local_day(const TimeZone& zone, std::chrono::year_month_day day);

// The local calendar date at a UTC time (seconds since 1970, finite).
std::chrono::year_month_day local_date(const TimeZone& zone, double utc_s);

}  // namespace veldaro::aim
