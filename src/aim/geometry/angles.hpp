// Angles in degrees, as every part of veldaro-aim takes and gives them, and
// their one conversion to and from radians.
#pragma once

#include "aim/geometry/part.hpp"

#include <cmath>
#include <numbers>

namespace veldaro::aim {

inline constexpr double DEGREE = std::numbers::pi / 180;  // one degree in radians

// Degrees to radians and back; exact to the rounding of one multiplication
// or division.
constexpr double radians(double degrees) { return degrees * DEGREE; }
constexpr double degrees(double radians) { return radians / DEGREE; }

// Any finite angle in degrees brought into 0 (inclusive) to 360 (exclusive);
// exact (fmod is). Inline, with fmod's answer for less than a turn either
// way written out, because the look angles of every row pass through it.
inline double full_circle(double degrees) {
    double r = degrees > -360 && degrees < 360 ? degrees : std::fmod(degrees, 360.0);
    if (r < 0) r += 360;
    return r >= 360 ? 0 : r;
}

}  // namespace veldaro::aim
