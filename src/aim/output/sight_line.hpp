// A satellite's line of sight from the site, for a map.
#pragma once

#include "aim/output/part.hpp"

#include <optional>

#include "aim/geometry/line_of_sight.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

// The far end of the line of the report's length from the site towards the
// satellite. A satellite below the horizon has none: its line would run
// into the ground, so no map draws it. A satellite straight overhead has no
// azimuth: its line stands vertical, its far end above the site by the length.
std::optional<SightEnd> sight_line(const ReportSettings& settings, const SitePointing& pointing,
                                   const SatelliteResult& satellite);

}  // namespace veldaro::aim
