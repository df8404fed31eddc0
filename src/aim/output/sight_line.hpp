// A satellite's line of sight from the site, for a map.
#pragma once

#include "aim/output/part.hpp"

#include "aim/geometry/line_of_sight.hpp"
#include "aim/report/site_report.hpp"

namespace veldaro::aim {

// The far end of the line of the report's length from the site towards the
// satellite. A satellite straight overhead (or underfoot) has no azimuth:
// its line stands vertical, its far end above the site by the length.
SightEnd sight_line(const SiteReport& report, const SatelliteResult& satellite);

}  // namespace veldaro::aim
