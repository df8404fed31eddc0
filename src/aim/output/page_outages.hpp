// The site's page's sun outages: a line for each season of each chosen
// satellite in the year from the page's date (its days, the day's window
// in the page's zone, the longest), a line saying why for a satellite that
// has none, or a line saying how to list them when the page leaves them out.
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/output/site_page.hpp"

namespace veldaro::aim {

// An HTML fragment, text escaped; empty when the page shows no satellite.
std::string page_outages(const PageSettings& page);

}  // namespace veldaro::aim
