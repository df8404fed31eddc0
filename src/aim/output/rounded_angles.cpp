#include "aim/output/rounded_angles.hpp"

#include <cmath>

namespace veldaro::aim {

double decimal_rounded(double value, int decimals) {
    const double scale = decimal_power(decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0 ? 0.0 : r;
}

double azimuth_rounded(double degrees, int decimals) {
    const double r = decimal_rounded(degrees, decimals);
    return r >= 360 ? 0.0 : r;
}

double elevation_rounded(double degrees, int decimals) {
    const double r = decimal_rounded(degrees, decimals);
    return r == 0 && degrees < 0 ? -0.0 : r;
}

double skew_rounded(double degrees, int decimals) {
    const double r = decimal_rounded(degrees, decimals);
    return r <= -90 ? 90.0 : r;
}

}  // namespace veldaro::aim
