// Times as the reference listings write them: a time of day hh:mm:ss, and
// a UTC instant yyyy-mm-ddThh:mm:ssZ.
#pragma once

#include <chrono>
#include <string>

namespace veldaro::aim::testing {

inline double seconds_of_day(const std::string& hh_mm_ss) {
    return std::stoi(hh_mm_ss.substr(0, 2)) * 3600 + std::stoi(hh_mm_ss.substr(3, 2)) * 60 +
           std::stoi(hh_mm_ss.substr(6, 2));
}

// Seconds since 1970 of "2026-12-24T07:00:00Z".
inline double utc_seconds(const std::string& iso) {
    using namespace std::chrono;
    const year_month_day date{year{std::stoi(iso.substr(0, 4))}, month{static_cast<unsigned>(std::stoi(iso.substr(5, 2)))},
                              day{static_cast<unsigned>(std::stoi(iso.substr(8, 2)))}};
    return static_cast<double>(sys_seconds{sys_days{date}}.time_since_epoch().count()) + seconds_of_day(iso.substr(11, 8));
}

}  // namespace veldaro::aim::testing
