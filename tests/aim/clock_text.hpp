// A time of day written hh:mm:ss, as the outage listings give it.
#pragma once

#include <string>

namespace veldaro::aim::testing {

inline double seconds_of_day(const std::string& hh_mm_ss) {
    return std::stoi(hh_mm_ss.substr(0, 2)) * 3600 + std::stoi(hh_mm_ss.substr(3, 2)) * 60 +
           std::stoi(hh_mm_ss.substr(6, 2));
}

}  // namespace veldaro::aim::testing
