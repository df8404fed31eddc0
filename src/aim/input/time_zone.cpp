#include "aim/input/time_zone.hpp"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "aim/input/parse_error.hpp"

namespace veldaro::aim {

namespace {

// The zone TZ names, as the C library reads it: ":Name" or "Name", or a
// file of a zoneinfo directory; empty is UTC.
std::string zone_of_tz(std::string_view tz) {
    if (!tz.empty() && tz.front() == ':') tz.remove_prefix(1);
    if (tz.empty()) return "UTC";
    constexpr std::string_view dir = "zoneinfo/";
    if (tz.front() == '/') {
        if (const auto at = tz.rfind(dir); at != std::string_view::npos) tz.remove_prefix(at + dir.size());
    }
    return std::string(tz);
}

const date::time_zone* locate(const std::string& name, std::string_view from) {
    try {
        return date::locate_zone(name);
    } catch (const std::runtime_error&) {
        throw ParseError("unknown time zone '" + name + "'" + std::string(from) +
                         ": give an IANA name such as Europe/London, or local");
    }
}

double utc_seconds(date::sys_seconds t) { return static_cast<double>(t.time_since_epoch().count()); }

}  // namespace

TimeZone time_zone_named(std::string_view name) {
    if (name != "local") return {locate(std::string(name), "")};
    if (const char* tz = std::getenv("TZ")) return {locate(zone_of_tz(tz), " (from TZ)")};
    try {
        return {date::current_zone()};
    } catch (const std::runtime_error& e) {
        throw ParseError(std::string("the machine's time zone cannot be found: ") + e.what());
    }
}

UtcInterval local_day(const TimeZone& zone, std::chrono::year_month_day day) {
    const std::chrono::sys_days start{day};
    const date::days count{start.time_since_epoch().count()};
    if (zone.zone == nullptr) {
        return {utc_seconds(date::sys_days{count}), utc_seconds(date::sys_days{count + date::days{1}})};
    }
    const auto local_start = date::local_days{count};
    return {utc_seconds(zone.zone->to_sys(date::local_seconds{local_start}, date::choose::earliest)),
            utc_seconds(zone.zone->to_sys(date::local_seconds{local_start + date::days{1}}, date::choose::earliest))};
}

std::chrono::year_month_day local_date(const TimeZone& zone, double utc_s) {
    const date::sys_seconds t{std::chrono::seconds{static_cast<long long>(std::floor(utc_s))}};
    const std::chrono::seconds offset = zone.zone == nullptr ? std::chrono::seconds{0} : zone.zone->get_info(t).offset;
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t + offset)};
}

}  // namespace veldaro::aim
