// Numbers rounded as they are written, so that the written value keeps the
// range it is read in: an azimuth from 0 to below 360, a skew from above -90
// to 90. Rounding alone would write 359.996 as 360.00 and -89.996 as -90.00.
#pragma once

#include "aim/output/part.hpp"

#include <cmath>

#include "aim/core/fixed_digits.hpp"

namespace veldaro::aim {

// 10 to the `decimals`: from the digits' table for the decimals the outputs use.
inline double decimal_power(int decimals) {
    const auto& powers = fixed_digits::POWERS;
    if (decimals >= 0 && decimals < static_cast<int>(powers.size())) {
        return static_cast<double>(powers[static_cast<std::size_t>(decimals)]);
    }
    return std::pow(10.0, decimals);
}

// Half a unit in the last of `decimals` places: 0.005 for 2.
inline double rounding_half_unit(int decimals) { return 0.5 / decimal_power(decimals); }

// To `decimals` places, and never -0.
double decimal_rounded(double value, int decimals);
// A full-circle angle rounded; one that rounds to 360 is 0.
double azimuth_rounded(double degrees, int decimals);
// A skew rounded; one that rounds to -90 is 90, the same polarisation.
double skew_rounded(double degrees, int decimals);
// An elevation rounded; one below the horizon that rounds to zero is -0, so
// that the number keeps the side of the horizon its state is decided on.
double elevation_rounded(double degrees, int decimals);

// For a writer that rounds the text itself (the csv, the table): the value
// unchanged, but at the edges, so that the writer's own exact rounding
// decides every digit. An azimuth that would be written 360 is 0; a skew
// that would be written -90 is 90, and one written -0 is 0.
// Inline, since every row of a batch's csv has both.
inline double azimuth_to_write(double degrees, int decimals) {
    return degrees >= 360 - rounding_half_unit(decimals) ? 0.0 : degrees;
}

inline double skew_to_write(double degrees, int decimals) {
    const double half = rounding_half_unit(decimals);
    if (degrees <= -90 + half) return 90.0;
    return std::fabs(degrees) < half ? 0.0 : degrees;
}

}  // namespace veldaro::aim
