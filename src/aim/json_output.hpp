// The json output: one document {"site": {...}, "satellites": [...]} per
// site, with the csv's fields (and the one-way delay); numbers rounded as in
// the csv; a field the model does not give is null.
#pragma once

#include <string>

#include "aim/site_report.hpp"

namespace veldaro::aim {

// `indent` as nlohmann's dump: -1 for one line (JSON Lines in a batch).
void append_json_document(std::string& out, const SiteReport& report, int indent);

}  // namespace veldaro::aim
