// The scaled integers of a column of numbers at once, for the csv of a
// batch, where every site has a hundred rows of the same columns: what
// scaled() gives for each value, four at a time with AVX2 by the same
// operations in the same order, so the same integers and the same
// SCALED_NONE; elsewhere scaled() one at a time. The digits are then written from them by put_scaled.
#pragma once

#include "aim/input/part.hpp"

#include <cstddef>
#include <cstdint>

#include "aim/geometry/processor.hpp"

namespace veldaro::aim {

// out[i] = scaled(values[i], 10^decimals) for i below `count`; decimals 0 to 6.
void scaled_rows(const double* values, std::size_t count, int decimals, std::int32_t* out,
                 ProcessorCode code = ProcessorCode::Fastest);

}  // namespace veldaro::aim
