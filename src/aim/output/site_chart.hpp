// The sky chart of one site's pointing.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <vector>

#include "aim/output/sky_chart.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

// `date_text` is the day the chart is for, as the user gave it or today's.
// Every satellite of the pointing, named with its slot.
SkyChart site_chart(const ReportSettings& settings, const SitePointing& pointing, const std::string& date_text);

// Only the satellites chosen, each with its slot and its LNB setting in the
// table's words, in the pointing's view.
SkyChart chosen_chart(const ReportSettings& settings, const SitePointing& pointing, const std::string& date_text,
                      const std::vector<const SatelliteResult*>& chosen);

}  // namespace veldaro::aim
