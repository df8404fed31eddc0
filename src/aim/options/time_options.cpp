#include "aim/options/time_options.hpp"

#include <CLI/CLI.hpp>

#include "aim/input/parse_error.hpp"
#include "aim/options/usage_error.hpp"

namespace veldaro::aim {

void add_time_options(CLI::App& app, TimeFlags& o) {
    app.add_option("--tz", o.tz, "Times in this zone: an IANA name (Europe/London) or local (default UTC)")
        ->type_name("ZONE");
}

std::optional<TimeZone> time_zone_of(const TimeFlags& o) {
    if (!o.tz) return std::nullopt;
    try {
        return time_zone_named(*o.tz);
    } catch (const ParseError& e) {
        throw UsageError("--tz '" + *o.tz + "': " + e.what());
    }
}

}  // namespace veldaro::aim
