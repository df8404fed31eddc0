#include "aim/geometry/atan2_rows.hpp"

#include <sleef.h>

#include <emmintrin.h>

#include "aim/core/processor.hpp"
#include "aim/geometry/atan2_rows_avx2.hpp"

namespace veldaro::aim {

namespace {

// SLEEF's own dispatcher picks its best two-wide code for this processor.
void atan2_rows_sse2(const double* y, const double* x, double* out, std::size_t count) {
    for (std::size_t i = 0; i < count; i += 2) {
        _mm_storeu_pd(out + i, Sleef_atan2d2_u10(_mm_loadu_pd(y + i), _mm_loadu_pd(x + i)));
    }
}

}  // namespace

void atan2_rows(const double* y, const double* x, double* out, std::size_t count) {
    if (has_avx2_and_fma()) atan2_rows_avx2(y, x, out, count);
    else atan2_rows_sse2(y, x, out, count);
}

}  // namespace veldaro::aim
