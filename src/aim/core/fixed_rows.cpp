#include "aim/core/fixed_rows.hpp"

#include <cstring>

#include "aim/core/fixed_digits.hpp"
#include "aim/core/fixed_rows_avx2.hpp"
#include "aim/core/fixed_rows_avx512.hpp"

namespace veldaro::aim {

// What the processor's conversion gives for a NaN or a value beyond 32 bits.
static_assert(SCALED_NONE == INT32_MIN);

void scaled_rows(const double* values, std::size_t count, int decimals, std::int32_t* out,
                 ProcessorCode code) {
    using namespace fixed_digits;
    const double power = static_cast<double>(POWERS.at(static_cast<std::size_t>(decimals)));
    const ScalingConstants constants{power, SHIFT, FAST_LIMIT, TIE_MARGIN};
    std::size_t i = 0;
    if (code == ProcessorCode::Fastest && has_avx512bw()) {
        i = scaled_rows_avx512(values, count, constants, out);
    }
    if (code != ProcessorCode::Baseline && has_avx2_and_fma()) {
        i += scaled_rows_avx2(values + i, count - i, constants, out + i);
    }
    // The baseline, and the few after the last group: the scalar scaled() itself.
    for (; i < count; ++i) out[i] = scaled(values[i], power);
}

void short_fixed_rows(const std::int32_t* scaled, std::size_t count, int decimals, std::uint64_t* text,
                      std::uint8_t* length, ProcessorCode code) {
    if (code == ProcessorCode::Fastest && has_avx512bw() && decimals >= 1 && decimals <= 3) {
        short_fixed_rows_avx512(scaled, count, decimals, text, length);
    } else {
        std::memset(length, 0, count);
    }
}

}  // namespace veldaro::aim
