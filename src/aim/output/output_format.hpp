// The formats veldaro-aim writes its reports in.
#pragma once

#include "aim/output/part.hpp"

namespace veldaro::aim {

// GeoJson: one site's FeatureCollection; GeoJsonSeq: a text sequence of
// features (RFC 8142), for a batch.
enum class OutputFormat { Table, Csv, Json, GeoJson, GeoJsonSeq };

}  // namespace veldaro::aim
