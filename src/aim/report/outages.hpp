// The sun outages of one site's satellites through a year.
#pragma once

#include "aim/report/part.hpp"

#include <vector>

#include "aim/report/site_report.hpp"
#include "aim/sky/sun_outage.hpp"

namespace veldaro::aim {

struct OutageRequest {
    int year = 0;
    double dish_m = 0.6, frequency_ghz = 12;
};

struct SatelliteOutages {
    const SatelliteResult* satellite = nullptr;
    std::vector<SunOutage> outages;
};

// For each satellite of the report above the horizon that is visible, or
// each of them when `every_one` (satellites chosen one by one).
std::vector<SatelliteOutages> find_outages(const SiteReport& report, const OutageRequest& request, bool every_one);

}  // namespace veldaro::aim
