// What the processor can run, for the few files built for more than the
// baseline x86-64: each is called only where this says so.
#pragma once

#include "aim/geometry/part.hpp"

namespace veldaro::aim {

// Whether this processor runs the code built for AVX2 and FMA; asked once.
bool has_avx2_and_fma();

// For the functions that have both: the widest code this processor runs,
// or the baseline's (whose results the widest must give to the bit).
enum class ProcessorCode { Fastest, Baseline };

}  // namespace veldaro::aim
