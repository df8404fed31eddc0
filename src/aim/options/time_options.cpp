#include "aim/options/time_options.hpp"

#include <CLI/CLI.hpp>

#include "aim/core/errors.hpp"
#include "aim/options/table_option.hpp"
#include "aim/options/usage_error.hpp"

namespace veldaro::aim {

void add_time_options(CLI::App& app, std::optional<std::string>& tz) {
    add_table_option(app, "--tz", tz);
}

TimeZone time_zone_of(const std::optional<std::string>& tz) {
    if (!tz) return {};
    try {
        return time_zone_named(*tz);
    } catch (const ParseError& e) {
        throw UsageError(std::string("--tz: ") + e.what());
    }
}

}  // namespace veldaro::aim
