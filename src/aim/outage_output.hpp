// The sun outages of one site's satellites through a year, as a table, csv
// (satellite,date,start_utc,peak_utc,end_utc,minutes,min_separation) or one
// json document. Times are UTC.
#pragma once

#include <string>
#include <vector>

#include "aim/command_line.hpp"
#include "aim/site_report.hpp"
#include "aim/sun_outage.hpp"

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

void append_outage_output(std::string& out, const SiteReport& report, const OutageRequest& request,
                          const std::vector<SatelliteOutages>& found, OutputFormat format);

}  // namespace veldaro::aim
