// A satellite and where it is: its name and orbit, and its place at a
// moment in the WGS84 earth-centred, earth-fixed frame (x towards longitude
// 0 on the equator, z towards the north pole; metres). A geostationary slot
// is the same place at every moment; an element set's orbit is propagated
// by SGP4/SDP4 to the moment and turned from TEME into the earth-fixed frame.
#pragma once

#include "aim/geometry/part.hpp"

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "aim/propagation/element_set.hpp"
#include "aim/propagation/sgp4.hpp"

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

// An element set's orbit: the set as the file gave it, and its SGP4 terms
// worked out once (shared, so that copies of a satellite do not redo them).
struct ElementOrbit {
    explicit ElementOrbit(ElementSet elements);
    std::shared_ptr<const ElementSet> set;
    std::shared_ptr<const Sgp4> sgp4;
    double epoch_utc_s = 0;  // the elements' epoch, seconds since 1970 (UTC)
};

using Orbit = std::variant<FixedSlot, ElementOrbit>;

// The slot's place (z = 0).
OrbitPoint slot_position(const FixedSlot& slot);

// The orbit's place at `utc_s` (seconds since 1970, UTC, taken as UT1 for
// the earth's rotation: propagation/teme.hpp says what that and the polar
// motion left out cost). A DataError when SGP4 gives no place there (the
// method's reason and error code named).
OrbitPoint position_at(const Orbit& orbit, double utc_s);

// The longitude of the point straight below `p` (not on the pole's axis):
// degrees east, -180 (exclusive) to 180, never -0.
double longitude_below(const OrbitPoint& p);

// A satellite as a satellite list writes it, a name and a slot on the arc,
// or as an element file gives it, a name and its element set.
struct Satellite {
    std::string name;
    double position_w = 0;  // degrees west, as the list writes it (east negative)
    std::optional<ElementOrbit> elements;  // from an element file; none: the slot
};

// The slot as degrees east, in -180 (exclusive) to 180, never -0; exact
// (std::remainder is). Any finite position.
double east_longitude(const Satellite& satellite);

// A list's satellite keeps its slot, FixedSlot at east_longitude; one from
// an element file has its elements' orbit.
Orbit orbit_of(const Satellite& satellite);

}  // namespace veldaro::aim
