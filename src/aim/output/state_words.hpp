// A satellite's state for the dish in the words of every output: the
// table's column, the KML's and the GeoJSON's state.
#pragma once

#include "aim/output/part.hpp"

#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

// "ok", "low", "blocked", "below horizon".
const char* state_words(SkyState state);

}  // namespace veldaro::aim
