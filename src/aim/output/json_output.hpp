// The json output: one document {"site": {...}, "satellites": [...]} per
// site, with the csv's fields; angles to 6 decimals of a degree, lengths to
// 3 of a metre (a range in km to 6); a field the model does not give is null.
#pragma once

#include "aim/output/part.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "aim/report/site_report.hpp"

namespace veldaro::aim {

// A number as the json gives it: to `decimals` places, and never -0.
double json_rounded(double value, int decimals);

// The site's name, latitude and longitude to 6 places and height to 3 in
// the run's unit (height_m or height_ft), which every json document about a
// site begins with.
nlohmann::ordered_json site_json(const SiteInput& site, LengthUnit unit);

// `indent` as nlohmann's dump: -1 for one line (JSON Lines in a batch).
void append_json_document(std::string& out, const SiteReport& report, int indent);

}  // namespace veldaro::aim
