// The sky chart of one site's report.
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/report/site_report.hpp"
#include "aim/output/sky_chart.hpp"

namespace veldaro::aim {

// `date_text` is the day the chart is for, as the user gave it or today's.
SkyChart site_chart(const SiteReport& report, const std::string& date_text);

}  // namespace veldaro::aim
