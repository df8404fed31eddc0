#include "aim/core/fixed_rows_avx2.hpp"

#include <immintrin.h>

namespace veldaro::aim {

std::size_t scaled_rows_avx2(const double* values, std::size_t count, const ScalingConstants& c,
                             std::int32_t* out) {
    const __m256d power = _mm256_set1_pd(c.power);
    const __m256d shift = _mm256_set1_pd(c.shift);
    const __m256d limit = _mm256_set1_pd(c.limit);
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d margin = _mm256_set1_pd(c.tie_margin);
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(INT64_MAX));
    // A NaN converts to 0x80000000, the integer for "none".
    const __m256d none = _mm256_set1_pd(__builtin_nan(""));
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d product = _mm256_mul_pd(_mm256_loadu_pd(values + i), power);
        const __m256d whole = _mm256_sub_pd(_mm256_add_pd(product, shift), shift);
        const __m256d small = _mm256_cmp_pd(_mm256_and_pd(product, magnitude), limit, _CMP_LT_OQ);
        const __m256d from_half = _mm256_and_pd(
            _mm256_sub_pd(_mm256_and_pd(_mm256_sub_pd(product, whole), magnitude), half),
            magnitude);
        const __m256d sure = _mm256_and_pd(small, _mm256_cmp_pd(from_half, margin, _CMP_GT_OQ));
        const __m256d chosen = _mm256_blendv_pd(none, whole, sure);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_cvttpd_epi32(chosen));
    }
    return i;
}

}  // namespace veldaro::aim
