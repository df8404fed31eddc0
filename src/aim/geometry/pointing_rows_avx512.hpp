// The look angles of many satellites from one site, eight at a time, in a
// file of its own because only it is compiled for AVX-512F: it includes
// nothing but SLEEF, the intrinsics and pointing_lanes, whose arithmetic
// the four-wide code shares, so all three agree to the last bit; and
// SLEEF's eight-wide atan2 gives its four-wide one's bits (both 1.0 unit in
// the last place). Call it only where the processor has AVX-512F.
#pragma once

#include "aim/geometry/part.hpp"

#include <cstddef>

#include "aim/geometry/pointing_rows_avx2.hpp"

namespace veldaro::aim {

// As pointing_rows_avx2 for the first count rounded down to a multiple of
// 8; how many that is.
std::size_t pointing_rows_avx512(const double* site_frame, const OrbitRowsIn& satellites, std::size_t count,
                                 const PointingRowsOut& out);

}  // namespace veldaro::aim
