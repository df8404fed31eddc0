// The four-wide half of scaled_rows, in a file of its own because only it
// is compiled for AVX2: it includes nothing but the intrinsics, so no inline
// function built for AVX2 can stand in for the baseline one elsewhere, and
// it is given the scaling's constants. Call it only where the processor
// has AVX2.
#pragma once

#include "aim/core/part.hpp"

#include <cstddef>
#include <cstdint>

namespace veldaro::aim {

struct ScalingConstants {
    double power;       // 10 to the decimals
    double shift;       // 1.5 x 2^52: the sum rounds to an integer
    double limit;       // the largest scaled magnitude the integers take, excluded
    double tie_margin;  // how near a half the correctly rounded path decides
};

// As scaled_rows for the first count rounded down to a multiple of 4; how many that is.
std::size_t scaled_rows_avx2(const double* values, std::size_t count, const ScalingConstants& c,
                             std::int32_t* out);

}  // namespace veldaro::aim
