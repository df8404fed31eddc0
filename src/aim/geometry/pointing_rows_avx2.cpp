#include "aim/geometry/pointing_rows_avx2.hpp"

#include <sleef.h>

#include <immintrin.h>

#include <numbers>

namespace veldaro::aim {

namespace {

// As angles.hpp and wgs84_pointing.hpp have them; this file may not include those.
constexpr double DEGREE = std::numbers::pi / 180;
constexpr double LIGHT_SPEED_KM_PER_S = 299'792.458;

__m256d add(__m256d a, __m256d b) { return _mm256_add_pd(a, b); }
__m256d sub(__m256d a, __m256d b) { return _mm256_sub_pd(a, b); }
__m256d mul(__m256d a, __m256d b) { return _mm256_mul_pd(a, b); }
__m256d div(__m256d a, __m256d b) { return _mm256_div_pd(a, b); }
__m256d all(double v) { return _mm256_set1_pd(v); }

// a[0] b[0] + a[1] b[1] + a[2] b[2], added left to right as dot() does.
__m256d dot(const __m256d* a, const double* b) {
    return add(add(mul(a[0], all(b[0])), mul(a[1], all(b[1]))), mul(a[2], all(b[2])));
}

// full_circle of an angle within a turn either way.
__m256d full_circle(__m256d degrees) {
    const __m256d below = _mm256_cmp_pd(degrees, _mm256_setzero_pd(), _CMP_LT_OQ);
    const __m256d r = _mm256_blendv_pd(degrees, add(degrees, all(360)), below);
    return _mm256_blendv_pd(r, _mm256_setzero_pd(), _mm256_cmp_pd(r, all(360), _CMP_GE_OQ));
}

// polarisation_angle: degrees - 180 ceil((degrees - 90) / 180).
__m256d polarisation_angle(__m256d degrees) {
    const __m256d turns = _mm256_round_pd(div(sub(degrees, all(90)), all(180)), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
    return sub(degrees, mul(all(180), turns));
}

}  // namespace

void pointing_rows_avx2(const double* site_frame, const double* x, const double* y, std::size_t count,
                        const PointingRowsOut& out) {
    const double* position = site_frame;
    const double* east = site_frame + 3;
    const double* north = site_frame + 6;
    const double* up = site_frame + 9;
    for (std::size_t i = 0; i < count; i += 4) {
        const __m256d d[3] = {sub(_mm256_loadu_pd(x + i), all(position[0])), sub(_mm256_loadu_pd(y + i), all(position[1])),
                              all(-position[2])};
        const __m256d rr = add(add(mul(d[0], d[0]), mul(d[1], d[1])), mul(d[2], d[2]));
        const __m256d range = _mm256_sqrt_pd(rr);
        const __m256d e = dot(d, east);
        const __m256d n = dot(d, north);
        const __m256d u = dot(d, up);
        const __m256d level = _mm256_sqrt_pd(add(mul(e, e), mul(n, n)));
        const __m256d skew_y = mul(range, sub(mul(all(up[1]), d[0]), mul(all(up[0]), d[1])));
        const __m256d skew_x = sub(mul(rr, all(up[2])), mul(u, d[2]));
        const __m256d azimuth = Sleef_atan2d4_u10avx2(e, n);
        const __m256d elevation = Sleef_atan2d4_u10avx2(u, level);
        const __m256d skew = Sleef_atan2d4_u10avx2(skew_y, skew_x);
        _mm256_storeu_pd(out.azimuth_deg + i, full_circle(div(azimuth, all(DEGREE))));
        _mm256_storeu_pd(out.elevation_deg + i, div(elevation, all(DEGREE)));
        // Straight under the satellite both of the skew's parts are 0: the equator's 90 degrees.
        const __m256d zero = _mm256_setzero_pd();
        const __m256d overhead = _mm256_and_pd(_mm256_cmp_pd(skew_y, zero, _CMP_EQ_OQ), _mm256_cmp_pd(skew_x, zero, _CMP_EQ_OQ));
        const __m256d turned = polarisation_angle(div(skew, all(DEGREE)));
        _mm256_storeu_pd(out.skew_deg + i, _mm256_blendv_pd(turned, all(90), overhead));
        const __m256d range_km = div(range, all(1000));
        _mm256_storeu_pd(out.range_km + i, range_km);
        _mm256_storeu_pd(out.delay_ms + i, mul(div(range_km, all(LIGHT_SPEED_KM_PER_S)), all(1000)));
    }
}

}  // namespace veldaro::aim
