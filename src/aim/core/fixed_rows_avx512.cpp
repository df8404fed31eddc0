#include "aim/core/fixed_rows_avx512.hpp"

#include <immintrin.h>

namespace veldaro::aim {

namespace {

// The six digits of each magnitude below 10^6, most significant first, a
// byte each (values 0 to 9) from the integer's lowest byte. Three pairs
// by multiplications that give the quotients exactly there: a x 429497 /
// 2^32 is a / 10000 for a below 1,589,999, and b x 5243 / 2^19 is b / 100
// for b below 10^4; then each pair's tens and units in its own 16 bits
// (x x 6554 / 2^16 is x / 10 for x below 100).
__m512i six_digits(__m512i a) {
    const __m512i high = _mm512_srli_epi64(_mm512_mul_epu32(a, _mm512_set1_epi64(429'497)), 32);
    const __m512i low = _mm512_sub_epi64(a, _mm512_mul_epu32(high, _mm512_set1_epi64(10'000)));
    const __m512i middle = _mm512_srli_epi64(_mm512_mul_epu32(low, _mm512_set1_epi64(5'243)), 19);
    const __m512i last = _mm512_sub_epi64(low, _mm512_mul_epu32(middle, _mm512_set1_epi64(100)));
    const __m512i pairs =
        _mm512_or_si512(high, _mm512_or_si512(_mm512_slli_epi64(middle, 16), _mm512_slli_epi64(last, 32)));
    const __m512i tens = _mm512_mulhi_epu16(pairs, _mm512_set1_epi16(6'554));
    const __m512i units = _mm512_sub_epi16(pairs, _mm512_mullo_epi16(tens, _mm512_set1_epi16(10)));
    return _mm512_or_si512(tens, _mm512_slli_epi16(units, 8));
}

// WHOLE = 6 - D places before the point: the digits with the point after
// the first WHOLE, leading zeros dropped but the units', a minus sign
// before them and the comma before all; length 0 where that is over eight.
template <int D>
void short_fixed_eight(const std::int32_t* scaled, std::uint64_t* text, std::uint8_t* length) {
    constexpr int WHOLE = 6 - D;
    constexpr long long WHOLE_BYTES = (1LL << (8 * WHOLE)) - 1;
    const __m512i n = _mm512_cvtepi32_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(scaled)));
    const __mmask8 negative = _mm512_cmplt_epi64_mask(n, _mm512_setzero_si512());
    const __m512i a = _mm512_abs_epi64(n);
    const __mmask8 short_enough = _mm512_cmplt_epi64_mask(a, _mm512_set1_epi64(1'000'000));
    const __m512i ascii = _mm512_or_si512(six_digits(a), _mm512_set1_epi64(0x3030'3030'3030LL));
    const __m512i whole = _mm512_and_si512(ascii, _mm512_set1_epi64(WHOLE_BYTES));
    const __m512i decimals = _mm512_slli_epi64(_mm512_andnot_si512(_mm512_set1_epi64(WHOLE_BYTES), ascii), 8);
    __m512i t = _mm512_or_si512(_mm512_or_si512(whole, decimals), _mm512_set1_epi64(static_cast<long long>('.')
                                                                                      << (8 * WHOLE)));
    // One leading zero for each power of ten from 10^(D + 1) to 10^5 that a is below.
    __m512i zeros = _mm512_setzero_si512();
    long long power = 10;
    for (int k = 0; k < D; ++k) power *= 10;
    for (int k = 1; k < WHOLE; ++k, power *= 10) {
        const __mmask8 below = _mm512_cmplt_epi64_mask(a, _mm512_set1_epi64(power));
        zeros = _mm512_mask_add_epi64(zeros, below, zeros, _mm512_set1_epi64(1));
    }
    t = _mm512_srlv_epi64(t, _mm512_slli_epi64(zeros, 3));
    __m512i count = _mm512_sub_epi64(_mm512_set1_epi64(7), zeros);
    t = _mm512_mask_or_epi64(t, negative, _mm512_slli_epi64(t, 8), _mm512_set1_epi64('-'));
    count = _mm512_mask_add_epi64(count, negative, count, _mm512_set1_epi64(1));
    t = _mm512_or_si512(_mm512_slli_epi64(t, 8), _mm512_set1_epi64(','));
    count = _mm512_add_epi64(count, _mm512_set1_epi64(1));
    const __mmask8 fits = short_enough & _mm512_cmple_epi64_mask(count, _mm512_set1_epi64(8));
    _mm512_storeu_si512(text, t);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(length), _mm512_cvtepi64_epi8(_mm512_maskz_mov_epi64(fits, count)));
}

template <int D>
void short_fixed_all(const std::int32_t* scaled, std::size_t count, std::uint64_t* text, std::uint8_t* length) {
    for (std::size_t i = 0; i < count; i += 8) short_fixed_eight<D>(scaled + i, text + i, length + i);
}

}  // namespace

std::size_t scaled_rows_avx512(const double* values, std::size_t count, const ScalingConstants& c,
                               std::int32_t* out) {
    const __m512d power = _mm512_set1_pd(c.power);
    const __m512d shift = _mm512_set1_pd(c.shift);
    const __m512d limit = _mm512_set1_pd(c.limit);
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d margin = _mm512_set1_pd(c.tie_margin);
    // A NaN converts to 0x80000000, the integer for "none".
    const __m512d none = _mm512_set1_pd(__builtin_nan(""));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m512d product = _mm512_mul_pd(_mm512_loadu_pd(values + i), power);
        const __m512d whole = _mm512_sub_pd(_mm512_add_pd(product, shift), shift);
        const __mmask8 small = _mm512_cmp_pd_mask(_mm512_abs_pd(product), limit, _CMP_LT_OQ);
        const __m512d from_half = _mm512_abs_pd(_mm512_sub_pd(_mm512_abs_pd(_mm512_sub_pd(product, whole)), half));
        const __mmask8 sure = small & _mm512_cmp_pd_mask(from_half, margin, _CMP_GT_OQ);
        const __m512d chosen = _mm512_mask_blend_pd(sure, none, whole);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm512_cvttpd_epi32(chosen));
    }
    return i;
}

void short_fixed_rows_avx512(const std::int32_t* scaled, std::size_t count, int decimals, std::uint64_t* text,
                             std::uint8_t* length) {
    if (decimals == 1) short_fixed_all<1>(scaled, count, text, length);
    else if (decimals == 2) short_fixed_all<2>(scaled, count, text, length);
    else short_fixed_all<3>(scaled, count, text, length);
}

}  // namespace veldaro::aim
