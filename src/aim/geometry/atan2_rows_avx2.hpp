// The four-wide half of atan2_rows, in a file of its own because only it is
// compiled for AVX2 and FMA: it includes nothing but SLEEF and the
// intrinsics, so no inline function built for AVX2 can stand in for the
// baseline one elsewhere. Call it only where the processor has both.
#pragma once

#include "aim/geometry/part.hpp"

#include <cstddef>

namespace veldaro::aim {

// As atan2_rows; `count` a multiple of 4.
void atan2_rows_avx2(const double* y, const double* x, double* out, std::size_t count);

}  // namespace veldaro::aim
