#include "aim/geometry/atan2_pairs_avx512.hpp"

#include <sleef.h>

namespace veldaro::aim {

namespace {

// Two four-wide vectors side by side, and back. (GCC 12's insert and
// extract intrinsics warn of a vector they leave undefined.)
__m512d side_by_side(__m256d low, __m256d high) {
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

}  // namespace

Atan2Pair atan2_pair_avx512(__m256d y1, __m256d x1, __m256d y2, __m256d x2) {
    const __m512d angles = Sleef_atan2d8_u10avx512f(side_by_side(y1, y2), side_by_side(x1, x2));
    return {__builtin_shufflevector(angles, angles, 0, 1, 2, 3), __builtin_shufflevector(angles, angles, 4, 5, 6, 7)};
}

}  // namespace veldaro::aim
