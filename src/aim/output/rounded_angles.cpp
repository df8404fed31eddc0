#include "aim/output/rounded_angles.hpp"

#include <array>
#include <cmath>

namespace veldaro::aim {

namespace {

// Powers of ten for the decimals the outputs use: a table, since a batch
// asks for one on every field of every row.
constexpr std::array<double, 10> POWERS_OF_TEN = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

double power_of_ten(int decimals) {
    if (decimals >= 0 && decimals < static_cast<int>(POWERS_OF_TEN.size())) {
        return POWERS_OF_TEN[static_cast<std::size_t>(decimals)];
    }
    return std::pow(10.0, decimals);
}

double half_unit(int decimals) { return 0.5 / power_of_ten(decimals); }

}  // namespace

double decimal_rounded(double value, int decimals) {
    const double scale = power_of_ten(decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0 ? 0.0 : r;
}

double azimuth_rounded(double degrees, int decimals) {
    const double r = decimal_rounded(degrees, decimals);
    return r >= 360 ? 0.0 : r;
}

double skew_rounded(double degrees, int decimals) {
    const double r = decimal_rounded(degrees, decimals);
    return r <= -90 ? 90.0 : r;
}

double azimuth_to_write(double degrees, int decimals) {
    return degrees >= 360 - half_unit(decimals) ? 0.0 : degrees;
}

double skew_to_write(double degrees, int decimals) {
    const double half = half_unit(decimals);
    if (degrees <= -90 + half) return 90.0;
    return std::fabs(degrees) < half ? 0.0 : degrees;
}

}  // namespace veldaro::aim
