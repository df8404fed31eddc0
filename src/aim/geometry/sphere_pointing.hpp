// The 1994 rules' own numbers: the spherical earth of veldaro's look-angle
// computation, fed with the site's parts as an operator would have typed them.
#pragma once

#include "aim/geometry/part.hpp"

#include "aim/geometry/position.hpp"
#include "aim/geometry/satellite.hpp"
#include "pointing/site.hpp"

namespace veldaro::aim {

struct SphereAngles {
    double azimuth_deg = 0;    // true, 0 to 360
    double elevation_deg = 0;  // -90 to 90
};

// The 1994 site of a position (latitude -90 to 90, longitude -180 to 180),
// worked out once per site: its parts in single precision, as typed.
Site sphere_site(const SitePosition& position);

// The 1994 angles, to the single precision of its arithmetic (about 1e-5
// degree from the exact sphere); the satellite's slot as the list gives it.
// A DataError when the 1994 arithmetic faults.
SphereAngles sphere_pointing(const Site& site, const Satellite& satellite);

}  // namespace veldaro::aim
