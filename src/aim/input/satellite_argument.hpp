// A satellite named by its longitude with its letter ("101W", "19.2E",
// "28.2 E", "28.2°E"), as the command line takes it. A bare number is refused, since a sign here is
// the classic mistake.
#pragma once

#include "aim/input/part.hpp"

#include <string_view>

#include "aim/geometry/satellite.hpp"

namespace veldaro::aim {

// The satellite named by its longitude text ("101W" is named "101W"). A
// ParseError saying what is wrong and showing both forms.
Satellite parse_satellite_argument(std::string_view text);

}  // namespace veldaro::aim
