// One site as it was given, on the command line or as a record of a sites
// file: what the readers produce and the computing takes.
#pragma once

#include "aim/input/part.hpp"

#include <optional>
#include <string>

#include "aim/geometry/position.hpp"

namespace veldaro::aim {

struct SiteInput {
    std::string name;  // bytes as given
    SitePosition position;
    double height_m = 0;                    // above the ellipsoid
    std::optional<double> declination_deg;  // given for this site, east positive
};

}  // namespace veldaro::aim
