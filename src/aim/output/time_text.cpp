#include "aim/output/time_text.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace veldaro::aim {

namespace {

std::chrono::sys_seconds nearest_second(double utc_s) { return std::chrono::sys_seconds{std::chrono::seconds{std::llround(utc_s)}}; }

std::string offset_text(std::chrono::seconds offset) {
    const long long s = std::llabs(offset.count());
    char text[64];
    if (s % 60 == 0) {
        std::snprintf(text, sizeof text, "%c%02lld:%02lld", offset.count() < 0 ? '-' : '+', s / 3600, s / 60 % 60);
    } else {
        std::snprintf(text, sizeof text, "%c%02lld:%02lld:%02lld", offset.count() < 0 ? '-' : '+', s / 3600,
                      s / 60 % 60, s % 60);
    }
    return text;
}

}  // namespace

std::string iso_time(double utc_s, const TimeZone& zone) {
    using namespace std::chrono;
    const sys_seconds t = nearest_second(utc_s);
    const seconds offset = offset_at(zone, t);
    const sys_seconds local = t + offset;
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss clock{local - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), static_cast<long long>(clock.hours().count()),
                  static_cast<long long>(clock.minutes().count()), static_cast<long long>(clock.seconds().count()));
    return text + (is_utc(zone) ? std::string("Z") : offset_text(offset));
}

std::string utc_offset(double utc_s, const TimeZone& zone) { return offset_text(offset_at(zone, nearest_second(utc_s))); }

}  // namespace veldaro::aim
