#include "aim/geometry/atan2_rows_avx2.hpp"

#include <sleef.h>

#include <immintrin.h>

namespace veldaro::aim {

void atan2_rows_avx2(const double* y, const double* x, double* out, std::size_t count) {
    for (std::size_t i = 0; i < count; i += 4) {
        _mm256_storeu_pd(out + i, Sleef_atan2d4_u10avx2(_mm256_loadu_pd(y + i), _mm256_loadu_pd(x + i)));
    }
}

}  // namespace veldaro::aim
