// The mean elements SGP4 starts from, in its own units: what an element set
// (a TLE or an OMM) gives, with the angles in radians and the mean motion
// in radians a minute. They are mean elements of the method's fit (Kozai's
// mean motion), not osculating ones: only SGP4 turns them into a state.
#pragma once

#include "aim/propagation/part.hpp"

namespace veldaro::aim {

// Days from 1950 January 0.0 (1949 December 31 0h UT), the epoch's scale
// in the method, to Julian days.
inline constexpr double julian_day_of_day_1950 = 2433281.5;

struct MeanElements {
    double epoch_days_1950 = 0;  // days since 1949 December 31 0h UT (UTC)
    double bstar = 0;            // drag term, per earth radius
    double inclination = 0;      // rad, [0, pi]
    double ascending_node = 0;   // rad
    double eccentricity = 0;     // [0, 1)
    double perigee = 0;          // argument of perigee, rad
    double mean_anomaly = 0;     // rad
    double mean_motion = 0;      // Kozai mean motion, rad/min
};

}  // namespace veldaro::aim
