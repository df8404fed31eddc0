// The sky chart of one site's report, written to its file whole or not at
// all (through a temporary file beside it, renamed into place).
#pragma once

#include <string>

#include "aim/site_report.hpp"
#include "aim/sky_chart.hpp"

namespace veldaro::aim {

// `date_text` is the day the chart is for, as the user gave it or today's.
SkyChart site_chart(const SiteReport& report, const std::string& date_text);

void write_file_whole(const std::string& path, const std::string& text);

}  // namespace veldaro::aim
