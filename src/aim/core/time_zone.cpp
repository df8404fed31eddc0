#include "aim/core/time_zone.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

// Howard Hinnant's POSIX rules, beside the database's zones. The header
// defines a function out of line, so this file alone includes it. Under
// C++20 its name() sees both date's and std::chrono's hh_mm_ss; one named
// in its own namespace is found first.
namespace Posix {
using date::hh_mm_ss;
}  // namespace Posix
#include <date/ptz.h>

#include "aim/core/errors.hpp"

namespace veldaro::aim {

struct PosixRule {
    Posix::time_zone zone;
    std::string text;
};

namespace {

const date::time_zone* database_zone(const std::string& name) {
    try {
        return date::locate_zone(name);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

std::shared_ptr<const PosixRule> posix_rule(std::string_view text) {
    try {
        return std::make_shared<const PosixRule>(PosixRule{Posix::time_zone(text), std::string(text)});
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

// A file's name in the zone database: the part after "zoneinfo/" of the
// path with its links followed (/etc/localtime is one); "" if none.
std::string name_of_file(std::string_view path) {
    std::error_code error;
    const std::string real = std::filesystem::canonical(std::filesystem::path(path), error).string();
    constexpr std::string_view dir = "zoneinfo/";
    const auto at = real.rfind(dir);
    return error || at == std::string::npos ? "" : real.substr(at + dir.size());
}

// TZ as the C library reads it: a leading ':' dropped, empty for UTC, a
// zone's name or file, else a POSIX rule.
TimeZone zone_of_tz(std::string_view tz) {
    const std::string given(tz);
    if (!tz.empty() && tz.front() == ':') tz.remove_prefix(1);
    const std::string name = tz.empty() ? "UTC" : tz.front() == '/' ? name_of_file(tz) : std::string(tz);
    if (const date::time_zone* zone = name.empty() ? nullptr : database_zone(name)) return {zone, nullptr};
    if (auto rule = posix_rule(tz)) return {nullptr, std::move(rule)};
    throw ParseError("unknown time zone '" + given +
                     "' (from TZ): set TZ to an IANA name such as Europe/London, a file of the zone database, or "
                     "a POSIX rule such as CET-1CEST,M3.5.0,M10.5.0/3");
}

double utc_seconds(date::sys_seconds t) { return static_cast<double>(t.time_since_epoch().count()); }

date::sys_seconds start_of(const TimeZone& zone, date::local_seconds t) {
    if (zone.zone != nullptr) return zone.zone->to_sys(t, date::choose::earliest);
    if (zone.rule) return zone.rule->zone.to_sys(t, date::choose::earliest);
    return date::sys_seconds{t.time_since_epoch()};
}

}  // namespace

TimeZone time_zone_named(std::string_view name) {
    if (name != "local") {
        if (const date::time_zone* zone = database_zone(std::string(name))) return {zone, nullptr};
        throw ParseError("unknown time zone '" + std::string(name) + "': give an IANA name such as Europe/London, or local");
    }
    if (const char* tz = std::getenv("TZ")) return zone_of_tz(tz);
    try {
        return {date::current_zone(), nullptr};
    } catch (const std::runtime_error& e) {
        throw ParseError(std::string("the machine's time zone cannot be found: ") + e.what());
    }
}

bool is_utc(const TimeZone& zone) { return zone.zone == nullptr && !zone.rule; }

std::string zone_name(const TimeZone& zone) {
    if (zone.zone != nullptr) return zone.zone->name();
    return zone.rule ? zone.rule->text : "UTC";
}

std::chrono::seconds offset_at(const TimeZone& zone, std::chrono::sys_seconds t) {
    if (zone.zone != nullptr) return zone.zone->get_info(t).offset;
    return zone.rule ? zone.rule->zone.get_info(t).offset : std::chrono::seconds{0};
}

UtcInterval local_day(const TimeZone& zone, std::chrono::year_month_day day) {
    const std::chrono::sys_days start{day};
    const date::local_seconds local_start{date::local_days{date::days{start.time_since_epoch().count()}}};
    return {utc_seconds(start_of(zone, local_start)), utc_seconds(start_of(zone, local_start + date::days{1}))};
}

std::chrono::year_month_day local_date(const TimeZone& zone, double utc_s) {
    const std::chrono::sys_seconds t{std::chrono::seconds{static_cast<long long>(std::floor(utc_s))}};
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t + offset_at(zone, t))};
}

}  // namespace veldaro::aim
