// The earth's rotation as the method's frame takes it: Greenwich mean
// sidereal time of the IAU 1982 model (Aoki et al.), from UT1. TEME turned
// by this angle about its z axis is the earth-fixed frame less polar
// motion (the pseudo earth-fixed frame).
#pragma once

#include "aim/propagation/part.hpp"

namespace veldaro::aim {

// The earth's rotation rate, rad/s (IERS, of a mean day).
inline constexpr double earth_rotation_rad_s = 7.292115146706979e-5;

// GMST in rad, [0, 2 pi), at the Julian day `jd_ut1` (UT1).
double greenwich_mean_sidereal_time(double jd_ut1);

}  // namespace veldaro::aim
