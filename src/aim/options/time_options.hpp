// The command line's --tz: the zone every time the program writes is given
// in. Without it times are UTC, the same on any machine.
#pragma once

#include "aim/options/part.hpp"

#include <optional>
#include <string>

#include "aim/core/time_zone.hpp"
#include "aim/options/cli_names.hpp"

namespace veldaro::aim {

void add_time_options(CLI::App& app, std::optional<std::string>& tz);

// The zone named, or none for UTC; a UsageError naming an unknown one.
TimeZone time_zone_of(const std::optional<std::string>& tz);

}  // namespace veldaro::aim
