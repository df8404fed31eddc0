// The command line's --tz, the zone every time the program writes is given
// in (without it times are UTC, the same on any machine), and --at, the
// moment the sites are worked out for.
#pragma once

#include "aim/options/part.hpp"

#include <optional>
#include <string>

#include "aim/core/time_zone.hpp"
#include "aim/options/cli_names.hpp"

namespace veldaro::aim {

void add_time_options(CLI::App& app, std::optional<std::string>& tz, std::optional<std::string>& at);

// --at's moment, seconds since 1970 (UTC): "now" is the run's start; a
// UsageError saying what is wrong and how to write it.
double at_moment_of(const std::string& at);

// The zone named, or none for UTC; a UsageError naming an unknown one.
TimeZone time_zone_of(const std::optional<std::string>& tz);

}  // namespace veldaro::aim
