// The 1994 rules' own numbers: the spherical earth of veldaro's look-angle
// computation, fed with the site's parts as an operator would have typed them.
#pragma once

#include "aim/coordinates.hpp"
#include "aim/satellites.hpp"

namespace veldaro::aim {

struct SphereAngles {
    double azimuth_deg = 0;    // true, 0 to 360
    double elevation_deg = 0;
};

// A DataError when the 1994 arithmetic faults.
SphereAngles sphere_pointing(const SitePosition& site, const Satellite& satellite);

}  // namespace veldaro::aim
