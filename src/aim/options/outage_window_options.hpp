// The command line's days for the sun outages: --sun-outage with a year, or
// --sun-outage --from DATE --to DATE (both days whole, in the zone of --tz).
#pragma once

#include "aim/options/part.hpp"

#include <optional>
#include <string>

#include "aim/options/cli_names.hpp"
#include "aim/report/outages.hpp"

namespace veldaro::aim {

struct SkyFlags;

struct OutageWindowFlags {
    std::optional<std::string> from, to;
    const CLI::Option* sun_outage = nullptr;  // given with or without a year
};

void add_outage_window_options(CLI::App& app, OutageWindowFlags& o);
// The outage listing asked for, or none; a UsageError naming the option.
std::optional<OutageRequest> outage_request_of(const SkyFlags& sky, const OutageWindowFlags& o,
                                               const std::optional<TimeZone>& zone);

}  // namespace veldaro::aim
