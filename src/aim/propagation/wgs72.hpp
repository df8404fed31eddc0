// The earth the method's element sets are fitted with: WGS-72's radius,
// gravitational parameter and zonal harmonics (not WGS-84's, whose use
// would shift the states from those the elements were made for).
#pragma once

#include "aim/propagation/part.hpp"

#include <cmath>
#include <numbers>

namespace veldaro::aim::wgs72 {

inline constexpr double radius_km = 6378.135;
inline constexpr double mu_km3_s2 = 398600.8;
inline constexpr double j2 = 0.001082616;
inline constexpr double j3 = -0.00000253881;
inline constexpr double j4 = -0.00000165597;
inline constexpr double j3oj2 = j3 / j2;
// sqrt(mu) in earth radii to the 3/2 a minute.
inline const double xke = 60.0 / std::sqrt(radius_km * radius_km * radius_km / mu_km3_s2);
// An earth radius a minute in km/s.
inline const double km_s_per_radius_minute = radius_km * xke / 60.0;
inline constexpr double two_pi = 2.0 * std::numbers::pi;

}  // namespace veldaro::aim::wgs72
