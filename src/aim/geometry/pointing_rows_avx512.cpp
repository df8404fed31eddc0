#include "aim/geometry/pointing_rows_avx512.hpp"

#include <sleef.h>

#include <immintrin.h>

#include "aim/geometry/pointing_lanes.hpp"

namespace veldaro::aim {

namespace {

// Eight doubles in an AVX-512 register; a comparison's mask is a mask register.
struct EightLanes {
    using V = __m512d;
    using Mask = __mmask8;
    static constexpr std::size_t WIDTH = 8;
    static V load(const double* p) { return _mm512_loadu_pd(p); }
    static void store(double* p, V v) { _mm512_storeu_pd(p, v); }
    static V all(double v) { return _mm512_set1_pd(v); }
    static V add(V a, V b) { return _mm512_add_pd(a, b); }
    static V sub(V a, V b) { return _mm512_sub_pd(a, b); }
    static V mul(V a, V b) { return _mm512_mul_pd(a, b); }
    static V div(V a, V b) { return _mm512_div_pd(a, b); }
    static V sqrt(V a) { return _mm512_sqrt_pd(a); }
    static V ceil(V a) { return _mm512_roundscale_pd(a, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC); }
    static V atan2(V y, V x) { return Sleef_atan2d8_u10avx512f(y, x); }
    static Mask less(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    static Mask at_least(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_GE_OQ); }
    static Mask both_zero(V a, V b) {
        const V zero = _mm512_setzero_pd();
        return _mm512_cmp_pd_mask(a, zero, _CMP_EQ_OQ) & _mm512_cmp_pd_mask(b, zero, _CMP_EQ_OQ);
    }
    // Where `m` holds: `yes`, else `no`.
    static V blend(Mask m, V yes, V no) { return _mm512_mask_blend_pd(m, no, yes); }
};

}  // namespace

std::size_t pointing_rows_avx512(const double* site_frame, const OrbitRowsIn& satellites, std::size_t count,
                                 const PointingRowsOut& out) {
    return pointing_lanes::pointing_rows<EightLanes>(site_frame, satellites, count, out);
}

}  // namespace veldaro::aim
