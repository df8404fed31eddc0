// A satellite and where it is: its name and orbit, and its place at a
// moment in the WGS84 earth-centred, earth-fixed frame (x towards longitude
// 0 on the equator, z towards the north pole; metres). A geostationary slot
// is the one orbit today, the same place at every moment; an orbit of
// another kind joins the closed set `Orbit` and gives its place at each
// moment the same way.
#pragma once

#include "aim/geometry/part.hpp"

#include <string>
#include <variant>

namespace veldaro::aim {

inline constexpr double GEOSTATIONARY_RADIUS_M = 42'164'170.0;

// A place in the earth-centred, earth-fixed frame, metres.
struct OrbitPoint {
    double x = 0, y = 0, z = 0;
};

// A geostationary slot: on the equator at its longitude, GEOSTATIONARY_RADIUS_M
// from the earth's centre, at every moment.
struct FixedSlot {
    double longitude_east_deg = 0;  // any finite value
};

using Orbit = std::variant<FixedSlot>;

// The slot's place (z = 0).
OrbitPoint slot_position(const FixedSlot& slot);

// The orbit's place at `utc_s` (seconds since 1970, UTC).
OrbitPoint position_at(const Orbit& orbit, double utc_s);

// The longitude of the point straight below `p` (not on the pole's axis):
// degrees east, -180 (exclusive) to 180, never -0.
double longitude_below(const OrbitPoint& p);

// A geostationary satellite as a satellite list writes it: a name and a
// slot on the arc.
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
