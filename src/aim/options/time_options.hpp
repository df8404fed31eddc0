// The command line's time zone, shared by every time the program writes:
// --tz with an IANA name or "local"; UTC without it.
#pragma once

#include "aim/options/part.hpp"

#include <optional>
#include <string>

#include "aim/input/time_zone.hpp"

namespace CLI {
class App;
}  // namespace CLI

namespace veldaro::aim {

struct TimeFlags {
    std::optional<std::string> tz;
};

void add_time_options(CLI::App& app, TimeFlags& o);
// A UsageError naming --tz for a zone the database does not have.
std::optional<TimeZone> time_zone_of(const TimeFlags& o);

}  // namespace veldaro::aim
