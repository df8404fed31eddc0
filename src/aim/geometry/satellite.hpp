// A geostationary satellite as veldaro-aim uses it: a name and a slot on the
// arc, as a satellite list writes them.
#pragma once

#include "aim/geometry/part.hpp"

#include <string>

#include "aim/geometry/orbit.hpp"

namespace veldaro::aim {

struct Satellite {
    std::string name;
    double position_w = 0;  // degrees west, as the list writes it (east negative)
};

// The slot as degrees east, in -180 (exclusive) to 180, never -0; exact
// (std::remainder is). Any finite position.
double east_longitude(const Satellite& satellite);

// A list's satellite keeps its slot: FixedSlot at east_longitude.
Orbit orbit_of(const Satellite& satellite);

}  // namespace veldaro::aim
