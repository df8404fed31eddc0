#include "aim/input/fixed_rows.hpp"

#include <emmintrin.h>

#include "aim/input/fixed_digits.hpp"
#include "aim/input/fixed_rows_avx2.hpp"

namespace veldaro::aim {

namespace {

// What the processor's conversion gives for a NaN or a value beyond 32 bits.
static_assert(SCALED_NONE == INT32_MIN);

std::size_t scaled_rows_sse2(const double* values, std::size_t count, const ScalingConstants& c,
                             std::int32_t* out) {
    const __m128d power = _mm_set1_pd(c.power);
    const __m128d shift = _mm_set1_pd(c.shift);
    const __m128d limit = _mm_set1_pd(c.limit);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d margin = _mm_set1_pd(c.tie_margin);
    const __m128d magnitude =
        _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX));     // fabs: the sign bit cleared
    const __m128d none = _mm_set1_pd(__builtin_nan(""));  // converts to SCALED_NONE
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d product = _mm_mul_pd(_mm_loadu_pd(values + i), power);
        const __m128d whole = _mm_sub_pd(_mm_add_pd(product, shift), shift);
        // The comparisons are false for NaN, as the scalar ones.
        const __m128d small = _mm_cmplt_pd(_mm_and_pd(product, magnitude), limit);
        const __m128d from_half = _mm_and_pd(
            _mm_sub_pd(_mm_and_pd(_mm_sub_pd(product, whole), magnitude), half), magnitude);
        const __m128d sure = _mm_and_pd(small, _mm_cmpgt_pd(from_half, margin));
        const __m128d chosen = _mm_or_pd(_mm_and_pd(sure, whole), _mm_andnot_pd(sure, none));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_cvttpd_epi32(chosen));
    }
    return i;
}

}  // namespace

void scaled_rows(const double* values, std::size_t count, int decimals, std::int32_t* out,
                 ProcessorCode code) {
    using namespace fixed_digits;
    const double power = static_cast<double>(POWERS.at(static_cast<std::size_t>(decimals)));
    const ScalingConstants constants{power, SHIFT, FAST_LIMIT, TIE_MARGIN};
    const bool widest = code != ProcessorCode::Baseline && has_avx2_and_fma();
    std::size_t i = widest ? scaled_rows_avx2(values, count, constants, out)
                           : scaled_rows_sse2(values, count, constants, out);
    for (; i < count; ++i) out[i] = scaled(values[i], power);
}

}  // namespace veldaro::aim
