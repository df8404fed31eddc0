#include "aim/geometry/pointing_rows_avx2.hpp"

#include <sleef.h>

#include <immintrin.h>

#include "aim/geometry/pointing_lanes.hpp"

namespace veldaro::aim {

namespace {

// Four doubles in an AVX2 register; a comparison's mask is a register too.
struct FourLanes {
    using V = __m256d;
    using Mask = __m256d;
    static constexpr std::size_t WIDTH = 4;
    static V load(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, V v) { _mm256_storeu_pd(p, v); }
    static V all(double v) { return _mm256_set1_pd(v); }
    static V add(V a, V b) { return _mm256_add_pd(a, b); }
    static V sub(V a, V b) { return _mm256_sub_pd(a, b); }
    static V mul(V a, V b) { return _mm256_mul_pd(a, b); }
    static V div(V a, V b) { return _mm256_div_pd(a, b); }
    static V sqrt(V a) { return _mm256_sqrt_pd(a); }
    static V ceil(V a) { return _mm256_round_pd(a, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC); }
    static V atan2(V y, V x) { return Sleef_atan2d4_u10avx2(y, x); }
    static Mask less(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static Mask at_least(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static Mask both_zero(V a, V b) {
        const V zero = _mm256_setzero_pd();
        return _mm256_and_pd(_mm256_cmp_pd(a, zero, _CMP_EQ_OQ), _mm256_cmp_pd(b, zero, _CMP_EQ_OQ));
    }
    // Where `m` holds: `yes`, else `no`.
    static V blend(Mask m, V yes, V no) { return _mm256_blendv_pd(no, yes, m); }
};

}  // namespace

void pointing_rows_avx2(const double* site_frame, const OrbitRowsIn& satellites, std::size_t count,
                        const PointingRowsOut& out) {
    pointing_lanes::pointing_rows<FourLanes>(site_frame, satellites, count, out);
}

}  // namespace veldaro::aim
