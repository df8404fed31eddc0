// The lines of sight for map tools as GeoJSON (RFC 7946): the site as a
// Point and each satellite's line of sight as a LineString on the ground,
// of the report's sight length, in the table's order, with the json
// output's fields (the csv's) and the table's state as properties; a
// satellite below the horizon without a geometry, since no line of sight
// goes into the ground. WGS84 longitude before latitude, as the RFC orders them.
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

// One site's FeatureCollection, indented.
void append_geojson_collection(std::string& out, const ReportSettings& settings, const SitePointing& pointing);

// The same features as a GeoJSON text sequence (RFC 8142): each feature one
// line, after an RS character (0x1E), for a batch.
void append_geojson_sequence(std::string& out, const ReportSettings& settings, const SitePointing& pointing);

}  // namespace veldaro::aim
