// The sun outages of one site's satellites through a year, as a table, csv
// (satellite,date,start_utc,peak_utc,end_utc,minutes,min_separation) or one
// json document. Times are UTC. The table fits 80 columns as the
// pointing's does (text_table), each further block beginning with the name
// and the date.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <vector>

#include "aim/core/output_forms.hpp"
#include "aim/report/outages.hpp"

namespace veldaro::aim {

void append_outage_output(std::string& out, const ReportSettings& settings, const SitePointing& pointing,
                          const OutageRequest& request, const std::vector<SatelliteOutages>& found,
                          OutputFormat format);

}  // namespace veldaro::aim
