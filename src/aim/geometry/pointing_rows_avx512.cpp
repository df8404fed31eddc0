#include "aim/geometry/pointing_rows_avx512.hpp"

#include <sleef.h>

#include <immintrin.h>

#include <numbers>

namespace veldaro::aim {

namespace {

// As angles.hpp and wgs84_pointing.hpp have them; this file may not include those.
constexpr double DEGREE = std::numbers::pi / 180;
constexpr double LIGHT_SPEED_KM_PER_S = 299'792.458;

__m512d add(__m512d a, __m512d b) { return _mm512_add_pd(a, b); }
__m512d sub(__m512d a, __m512d b) { return _mm512_sub_pd(a, b); }
__m512d mul(__m512d a, __m512d b) { return _mm512_mul_pd(a, b); }
__m512d div(__m512d a, __m512d b) { return _mm512_div_pd(a, b); }
__m512d all(double v) { return _mm512_set1_pd(v); }

// a[0] b[0] + a[1] b[1] + a[2] b[2], added left to right as dot() does.
__m512d dot(const __m512d* a, const double* b) {
    return add(add(mul(a[0], all(b[0])), mul(a[1], all(b[1]))), mul(a[2], all(b[2])));
}

// full_circle of an angle within a turn either way.
__m512d full_circle(__m512d degrees) {
    const __mmask8 below = _mm512_cmp_pd_mask(degrees, _mm512_setzero_pd(), _CMP_LT_OQ);
    const __m512d r = _mm512_mask_add_pd(degrees, below, degrees, all(360));
    return _mm512_mask_mov_pd(r, _mm512_cmp_pd_mask(r, all(360), _CMP_GE_OQ), _mm512_setzero_pd());
}

// polarisation_angle: degrees - 180 ceil((degrees - 90) / 180).
__m512d polarisation_angle(__m512d degrees) {
    const __m512d turns =
        _mm512_roundscale_pd(div(sub(degrees, all(90)), all(180)), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
    return sub(degrees, mul(all(180), turns));
}

// One group of eight satellites, up to their angles.
struct Sight {
    __m512d range, e, n, u, level, skew_y, skew_x;
};

Sight sight_of(const double* site_frame, const double* x, const double* y, std::size_t i) {
    const double* position = site_frame;
    const double* east = site_frame + 3;
    const double* north = site_frame + 6;
    const double* up = site_frame + 9;
    const __m512d d[3] = {sub(_mm512_loadu_pd(x + i), all(position[0])), sub(_mm512_loadu_pd(y + i), all(position[1])),
                          all(-position[2])};
    const __m512d rr = add(add(mul(d[0], d[0]), mul(d[1], d[1])), mul(d[2], d[2]));
    Sight s;
    s.range = _mm512_sqrt_pd(rr);
    s.e = dot(d, east);
    s.n = dot(d, north);
    s.u = dot(d, up);
    s.level = _mm512_sqrt_pd(add(mul(s.e, s.e), mul(s.n, s.n)));
    s.skew_y = mul(s.range, sub(mul(all(up[1]), d[0]), mul(all(up[0]), d[1])));
    s.skew_x = sub(mul(rr, all(up[2])), mul(s.u, d[2]));
    return s;
}

// The group's results at i, from its angles in radians.
void store(const Sight& s, __m512d azimuth, __m512d elevation, __m512d skew, const PointingRowsOut& out,
           std::size_t i) {
    _mm512_storeu_pd(out.azimuth_deg + i, full_circle(div(azimuth, all(DEGREE))));
    _mm512_storeu_pd(out.elevation_deg + i, div(elevation, all(DEGREE)));
    // Straight under the satellite both of the skew's parts are 0: the equator's 90 degrees.
    const __m512d zero = _mm512_setzero_pd();
    const __mmask8 overhead =
        _mm512_cmp_pd_mask(s.skew_y, zero, _CMP_EQ_OQ) & _mm512_cmp_pd_mask(s.skew_x, zero, _CMP_EQ_OQ);
    const __m512d turned = polarisation_angle(div(skew, all(DEGREE)));
    _mm512_storeu_pd(out.skew_deg + i, _mm512_mask_mov_pd(turned, overhead, all(90)));
    const __m512d range_km = div(s.range, all(1000));
    _mm512_storeu_pd(out.range_km + i, range_km);
    _mm512_storeu_pd(out.delay_ms + i, mul(div(range_km, all(LIGHT_SPEED_KM_PER_S)), all(1000)));
}

}  // namespace

std::size_t pointing_rows_avx512(const double* site_frame, const double* x, const double* y, std::size_t count,
                                 const PointingRowsOut& out) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const Sight s = sight_of(site_frame, x, y, i);
        store(s, Sleef_atan2d8_u10avx512f(s.e, s.n), Sleef_atan2d8_u10avx512f(s.u, s.level),
              Sleef_atan2d8_u10avx512f(s.skew_y, s.skew_x), out, i);
    }
    return i;
}

}  // namespace veldaro::aim
