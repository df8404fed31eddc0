#include "aim/input/fixed_rows.hpp"

#include "aim/input/fixed_digits.hpp"
#include "aim/input/fixed_rows_avx2.hpp"

namespace veldaro::aim {

// What the processor's conversion gives for a NaN or a value beyond 32 bits.
static_assert(SCALED_NONE == INT32_MIN);

void scaled_rows(const double* values, std::size_t count, int decimals, std::int32_t* out,
                 ProcessorCode code) {
    using namespace fixed_digits;
    const double power = static_cast<double>(POWERS.at(static_cast<std::size_t>(decimals)));
    const ScalingConstants constants{power, SHIFT, FAST_LIMIT, TIE_MARGIN};
    const bool widest = code != ProcessorCode::Baseline && has_avx2_and_fma();
    // The baseline, and the few after the last four: the scalar scaled() itself.
    std::size_t i = widest ? scaled_rows_avx2(values, count, constants, out) : 0;
    for (; i < count; ++i) out[i] = scaled(values[i], power);
}

}  // namespace veldaro::aim
