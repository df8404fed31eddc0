// The eight-wide halves of scaled_rows and short_fixed_rows: a column's
// scaled integers, and its texts from them, in a file of its own because
// only it is compiled for AVX-512 (F and BW), including nothing but the
// intrinsics. Call it only where the processor has both.
#pragma once

#include "aim/core/part.hpp"

#include <cstddef>
#include <cstdint>

#include "aim/core/fixed_rows_avx2.hpp"

namespace veldaro::aim {

// As scaled_rows_avx2, eight at a time: the same operations in the same
// order, so the same integers; how many that is (count rounded down to 8).
std::size_t scaled_rows_avx512(const double* values, std::size_t count, const ScalingConstants& c,
                               std::int32_t* out);

// As short_fixed_rows for groups of eight up to count rounded up: the
// arrays hold that many; decimals 1 to 3.
void short_fixed_rows_avx512(const std::int32_t* scaled, std::size_t count, int decimals, std::uint64_t* text,
                             std::uint8_t* length);

}  // namespace veldaro::aim
