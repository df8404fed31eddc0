// Two four-wide atan2 in one eight-wide call of SLEEF's AVX-512 code, for
// the look angles four at a time: in a file of its own because only it is
// compiled for AVX-512, including nothing but SLEEF and the intrinsics.
// SLEEF's eight-wide atan2 gives its four-wide one's bits (both 1.0 unit in
// the last place); the look angles' test holds the two codes together.
// Call it only where the processor has AVX-512F.
#pragma once

#include "aim/geometry/part.hpp"

#include <immintrin.h>

namespace veldaro::aim {

struct Atan2Pair {
    __m256d first, second;
};

// {atan2(y1, x1), atan2(y2, x2)}, radians.
Atan2Pair atan2_pair_avx512(__m256d y1, __m256d x1, __m256d y2, __m256d x2);

}  // namespace veldaro::aim
