// The scaled integers of a column of numbers at once, for the csv of a
// batch, where every site has a hundred rows of the same columns: what
// scaled() gives for each value, eight at a time with AVX-512 or four with
// AVX2, by the same operations in the same order, so the same integers and
// the same SCALED_NONE; elsewhere scaled() one at a time. The digits are
// then written from them by put_scaled, or stored from short_fixed_rows'
// texts.
#pragma once

#include "aim/core/part.hpp"

#include <cstddef>
#include <cstdint>

#include "aim/core/processor.hpp"

namespace veldaro::aim {

// out[i] = scaled(values[i], 10^decimals) for i below `count`; decimals 0 to 6.
void scaled_rows(const double* values, std::size_t count, int decimals, std::int32_t* out,
                 ProcessorCode code = ProcessorCode::Fastest);

// The texts of a column's scaled integers as a csv row has them, for the
// csv to store each with one eight-byte copy: text[i] holds a comma and
// then the bytes put_scaled writes for scaled[i], first byte lowest, and
// length[i] their count. Length 0 where that is over eight bytes or the
// magnitude is 10^6 or more (SCALED_NONE among them), and for every row
// below AVX-512 or with decimals other than 1 to 3: the caller writes
// those as before. The
// arrays hold `count` rounded up to a multiple of 8; the integers after
// `count` may be any, and their texts are not to be used.
void short_fixed_rows(const std::int32_t* scaled, std::size_t count, int decimals, std::uint64_t* text,
                      std::uint8_t* length, ProcessorCode code = ProcessorCode::Fastest);

}  // namespace veldaro::aim
