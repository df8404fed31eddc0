// The look angles of many satellites from one site, four at a time, in a
// file of its own because only it (and atan2_rows_avx2) is compiled for
// AVX2 and FMA: it includes nothing but SLEEF, the intrinsics and the
// arithmetic of pointing_lanes, and takes plain arrays, so no inline
// function built for AVX2 can stand in for the baseline one elsewhere. Call
// it only where the processor has both. The arithmetic is wgs84_pointing's,
// operation for operation (no fused ones), so the two agree to the last bit.
#pragma once

#include "aim/geometry/part.hpp"

#include <cstddef>

namespace veldaro::aim {

// The site: its earth-centred position, then its east, north and up unit
// vectors, three doubles each.
inline constexpr std::size_t SITE_FRAME_DOUBLES = 12;

// The results, a row of `count` each.
struct PointingRowsOut {
    double* azimuth_deg;
    double* elevation_deg;
    double* skew_deg;
    double* range_km;
    double* delay_ms;
};

// The satellites' earth-centred, earth-fixed places, metres, a row of each coordinate.
struct OrbitRowsIn {
    const double* x;
    const double* y;
    const double* z;
};

// `count` a multiple of 4.
void pointing_rows_avx2(const double* site_frame, const OrbitRowsIn& satellites, std::size_t count,
                        const PointingRowsOut& out);

}  // namespace veldaro::aim
