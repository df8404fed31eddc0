// A TEME state in the earth-fixed frame, turned by the earth's rotation
// (IAU 1982 GMST) at the moment given, as the method's frame defines it.
//
// Polar motion is left out, so the result is the pseudo earth-fixed frame,
// not ITRF (WGS-84) itself: the pole has stayed within 0.7 arcsec of
// ITRF's since 1980 (xp within +-0.33", yp 0 to 0.6"), and turning the
// frame by 3.4e-6 rad moves a point by at most r times that: 22 m at the
// earth's surface, 24 m for a low orbit, 143 m at the geostationary
// radius, and a look angle from the ground by under 0.00025 degrees. The
// moment is taken as UT1; given UTC instead (|UT1 - UTC| < 0.9 s) the
// earth is turned by up to 0.9 s of its rotation, 6.6e-5 rad: 2.8 km at
// the geostationary radius, under 0.005 degrees of look angle. Both are
// far below an element set's own error after a day or so.
#pragma once

#include "aim/propagation/part.hpp"

#include "aim/propagation/sgp4.hpp"

namespace veldaro::aim {

struct EarthFixedState {
    std::array<double, 3> position_km{};    // earth-fixed, km
    std::array<double, 3> velocity_km_s{};  // relative to the rotating earth, km/s
};

EarthFixedState earth_fixed_of(const TemeState& teme, double jd_ut1);

}  // namespace veldaro::aim
