#include "aim/input/fixed_rows.hpp"

#include <emmintrin.h>

#include "aim/input/fixed_digits.hpp"

namespace veldaro::aim {

void scaled_rows(const double* values, std::size_t count, int decimals, std::int32_t* out) {
    using namespace fixed_digits;
    const double power = static_cast<double>(POWERS.at(static_cast<std::size_t>(decimals)));
    const __m128d scale = _mm_set1_pd(power);
    const __m128d shift = _mm_set1_pd(SHIFT);
    const __m128d limit = _mm_set1_pd(FAST_LIMIT);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d margin = _mm_set1_pd(TIE_MARGIN);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX));  // fabs: the sign bit cleared
    const __m128i none = _mm_set1_epi32(SCALED_NONE);
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d product = _mm_mul_pd(_mm_loadu_pd(values + i), scale);
        const __m128d whole = _mm_sub_pd(_mm_add_pd(product, shift), shift);
        // The comparisons are false for NaN, as the scalar ones.
        const __m128d small = _mm_cmplt_pd(_mm_and_pd(product, magnitude), limit);
        const __m128d from_half = _mm_and_pd(_mm_sub_pd(_mm_and_pd(_mm_sub_pd(product, whole), magnitude), half), magnitude);
        const __m128d sure = _mm_and_pd(small, _mm_cmpgt_pd(from_half, margin));
        // Each 64-bit lane's mask down to 32 bits, beside the two integers.
        const __m128i sure_32 = _mm_shuffle_epi32(_mm_castpd_si128(sure), _MM_SHUFFLE(3, 3, 2, 0));
        const __m128i integers = _mm_cvttpd_epi32(whole);  // exact: whole is an integer
        const __m128i chosen = _mm_or_si128(_mm_and_si128(sure_32, integers), _mm_andnot_si128(sure_32, none));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), chosen);
    }
    for (; i < count; ++i) out[i] = scaled(values[i], power);
}

}  // namespace veldaro::aim
