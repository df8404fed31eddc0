// The formats veldaro-aim writes its reports in.
#pragma once

#include "aim/output/part.hpp"

namespace veldaro::aim {

// GeoJson: one site's FeatureCollection; GeoJsonSeq: a text sequence of
// features (RFC 8142), for a batch; Summary and SummaryJson: one row per
// site, in csv or json.
enum class OutputFormat { Table, Csv, Json, GeoJson, GeoJsonSeq, Summary, SummaryJson };

}  // namespace veldaro::aim
