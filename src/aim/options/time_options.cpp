#include "aim/options/time_options.hpp"

#include <CLI/CLI.hpp>

#include <ctime>

#include "aim/core/errors.hpp"
#include "aim/input/model_date.hpp"
#include "aim/options/table_option.hpp"
#include "aim/options/usage_error.hpp"

namespace veldaro::aim {

void add_time_options(CLI::App& app, std::optional<std::string>& tz, std::optional<std::string>& at) {
    add_table_option(app, "--at", at);
    add_table_option(app, "--tz", tz);
}

double at_moment_of(const std::string& at) {
    if (at == "now") return static_cast<double>(std::time(nullptr));
    try {
        return parse_iso_moment(at);
    } catch (const ParseError& e) {
        throw UsageError("--at '" + at + "': " + e.what() + "; or give now");
    }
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
