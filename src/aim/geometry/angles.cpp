#include "aim/geometry/angles.hpp"

#include <cmath>

namespace veldaro::aim {

double full_circle(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360;
    return r >= 360 ? 0 : r;
}

}  // namespace veldaro::aim
