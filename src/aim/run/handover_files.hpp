// The files a run hands over beside its output: the site's page, the lines
// of sight for a map, the sky chart in its form.
#pragma once

#include "aim/run/part.hpp"

#include <string>

#include "aim/options/request.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

// Refuses, before any work, a chart, page or KML path that cannot be written.
void check_handover_paths(const Request& r);

// The site's page, as --report writes it; `date_text`: the day the site's sky is drawn for.
std::string site_page_of(const Request& r, const ReportSettings& settings, const SitePointing& pointing,
                         const std::string& date_text);

// `date_text`: the day the site's sky is drawn for.
void write_handover_files(const Request& r, const ReportSettings& settings, const SitePointing& pointing,
                          const std::string& date_text);

}  // namespace veldaro::aim
