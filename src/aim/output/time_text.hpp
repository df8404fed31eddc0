// Times as the program writes them: ISO 8601 with the local offset, and
// the zone's offset for a heading (its name is time_zone's zone_name).
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/core/time_zone.hpp"

namespace veldaro::aim {

// A UTC time (seconds since 1970, finite, rounded to the nearest second) as
// local time in `zone` with its offset, "2026-12-24T11:52:07-07:00", or
// with no zone as UTC, "2026-12-24T18:52:07Z". An offset of whole minutes is
// written +hh:mm; one with seconds (a few zones before 1972) +hh:mm:ss.
std::string iso_time(double utc_s, const TimeZone& zone);

// The zone's offset from UTC at that time, "-07:00" ("+00:00" for none).
std::string utc_offset(double utc_s, const TimeZone& zone);

}  // namespace veldaro::aim
