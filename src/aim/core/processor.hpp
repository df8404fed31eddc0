// What the processor can run, for the few files built for more than the
// baseline x86-64: each is called only where this says so.
#pragma once

#include "aim/core/part.hpp"

namespace veldaro::aim {

// Whether this processor runs the code built for AVX2 and FMA; asked once.
bool has_avx2_and_fma();

// Whether it also runs the code built for AVX-512F (the look angles eight at a time).
bool has_avx512f();

// Whether it also runs the code built for AVX-512F with BW (the csv's numbers' texts).
bool has_avx512bw();

// For the functions that have several: the widest code this processor runs,
// the four-wide AVX2 code at most, or the baseline's (whose results the
// others must give to the bit).
enum class ProcessorCode { Fastest, FourWide, Baseline };

}  // namespace veldaro::aim
