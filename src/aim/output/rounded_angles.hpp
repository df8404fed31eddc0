// Numbers rounded as they are written, so that the written value keeps the
// range it is read in: an azimuth from 0 to below 360, a skew from above -90
// to 90. Rounding alone would write 359.996 as 360.00 and -89.996 as -90.00.
#pragma once

#include "aim/output/part.hpp"

namespace veldaro::aim {

// To `decimals` places, and never -0.
double decimal_rounded(double value, int decimals);
// A full-circle angle rounded; one that rounds to 360 is 0.
double azimuth_rounded(double degrees, int decimals);
// A skew rounded; one that rounds to -90 is 90, the same polarisation.
double skew_rounded(double degrees, int decimals);

// For a writer that rounds the text itself (the csv, the table): the value
// unchanged, but at the edges, so that the writer's own exact rounding
// decides every digit. An azimuth that would be written 360 is 0; a skew
// that would be written -90 is 90, and one written -0 is 0.
double azimuth_to_write(double degrees, int decimals);
double skew_to_write(double degrees, int decimals);

}  // namespace veldaro::aim
