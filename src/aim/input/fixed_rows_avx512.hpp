// The eight-wide half of short_fixed_rows: a column's texts from its scaled
// integers, in a file of its own because only it is compiled for AVX-512
// (F and BW), including nothing but the intrinsics. Call it only where the
// processor has both.
#pragma once

#include "aim/input/part.hpp"

#include <cstddef>
#include <cstdint>

namespace veldaro::aim {

// As short_fixed_rows for groups of eight up to count rounded up: the
// arrays hold that many; decimals 1 to 3.
void short_fixed_rows_avx512(const std::int32_t* scaled, std::size_t count, int decimals, std::uint64_t* text,
                             std::uint8_t* length);

}  // namespace veldaro::aim
