// atan2 over whole arrays at once, for the look angles of all the
// satellites of a site: SLEEF's vectorised atan2, correct to 1.0 unit in
// the last place (libm's is about as close, so results agree with it to a
// unit or two in the last place), four at a time where the processor has
// AVX2 and FMA, two at a time otherwise.
#pragma once

#include "aim/geometry/part.hpp"

#include <cstddef>

namespace veldaro::aim {

// The arrays' length is a multiple of ATAN2_ROW_STEP (the caller pads).
inline constexpr std::size_t ATAN2_ROW_STEP = 4;

// out[i] = atan2(y[i], x[i]) in radians for i below `count`; `out` may not
// overlap `y` or `x`.
void atan2_rows(const double* y, const double* x, double* out, std::size_t count);

}  // namespace veldaro::aim
