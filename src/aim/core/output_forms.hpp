// The formats and forms veldaro-aim writes in, as a request names them and
// the writers take them: plain values, so that the options choose one
// without seeing a writer.
#pragma once

#include "aim/core/part.hpp"

namespace veldaro::aim {

// GeoJson: one site's FeatureCollection; GeoJsonSeq: a text sequence of
// features (RFC 8142), for a batch; Summary and SummaryJson: one row per
// site, in csv or json.
enum class OutputFormat { Table, Csv, Json, GeoJson, GeoJsonSeq, Summary, SummaryJson };

// The sky chart drawn as a strip of azimuth and elevation, or as a polar plot.
enum class ChartForm { Strip, Polar };

// The site page's paper size.
enum class Paper { A4, Letter };

}  // namespace veldaro::aim
