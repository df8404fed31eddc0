// The lines of sight as a KML 2.2 document for a globe viewer: a placemark
// at the site and, for each chosen satellite in the table's order, a line
// from the dish along its true azimuth rising at its elevation
// (altitudeMode relativeToGround) for the report's sight length, named and
// described with its numbers, styled by the table's state (ok, low,
// blocked), the state also as data. A satellite below the horizon gets its
// placemark without a line, its description saying so.
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/output/handover_satellites.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

std::string kml_document(const ReportSettings& settings, const SitePointing& pointing,
                         const HandoverSatellites& chosen);

}  // namespace veldaro::aim
