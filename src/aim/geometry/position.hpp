// A geodetic position as a site's coordinates were written: each angle's
// value and its parts as typed, which the 1994 model takes as its operator
// typed them.
#pragma once

#include "aim/geometry/part.hpp"

namespace veldaro::aim {

// One angle as written: its value, and the parts as given (whole degrees,
// minutes and seconds, all zero but the degrees for a decimal form).
struct Angle {
    double degrees = 0;  // north or east positive
    double whole = 0, minutes = 0, seconds = 0;  // as written, without sign
    bool negative = false;  // south or west
};

struct SitePosition {
    Angle latitude;   // -90 to 90
    Angle longitude;  // -180 to 180
};

// The heights a site may have, in metres above the ellipsoid.
inline constexpr double MIN_HEIGHT_M = -500;
inline constexpr double MAX_HEIGHT_M = 9000;

}  // namespace veldaro::aim
