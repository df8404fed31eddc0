#include "textio/arithmetic.hpp"

#include <cmath>

#include "textio/fault_flags.hpp"

namespace veldaro {

namespace {

// Keeps the compiler from moving arithmetic across the flag reads: the value
// is treated as read and rewritten at this point.
template <typename T>
inline void fp_barrier(T& value) {
    asm volatile("" : "+m"(value));
}

}  // namespace

std::uint16_t classify_fault(FaultFlags flags, FaultKind kind) {
    if (flags.invalid) {
        switch (kind) {
        case FaultKind::Division: return ERR_DIVISION_BY_ZERO;
        case FaultKind::General: return ERR_ILLEGAL_FUNCTION;
        }
    }
    if (flags.division_by_zero) return ERR_DIVISION_BY_ZERO;
    if (flags.overflow) return ERR_OVERFLOW;
    return 0;
}

void arithmetic_reset(ArithmeticState& state) {
    fault_flags_reset_unit();
    state.pending_fault = 0;
}

void fault_settle(ArithmeticState& state, FaultKind kind) {
    const FaultFlags flags = fault_flags_take();
    if (state.pending_fault == 0) state.pending_fault = classify_fault(flags, kind);
}

void statement_end_check(ArithmeticState& state, Place place) {
    fault_settle(state, FaultKind::General);
    if (state.pending_fault == 0) return;
    const std::uint16_t number = state.pending_fault;
    arithmetic_reset(state);
    raise_error(number, place);
}

float store_single(Extended x) {
    fp_barrier(x);
    // From half an ulp above the largest single up, rounding gives an
    // infinity: the store overflows. Done by hand because converting an
    // out-of-range value is undefined in the language.
    constexpr Extended OVERFLOW_THRESHOLD = 0x1.ffffffp127L;
    if (std::fabs(x) >= OVERFLOW_THRESHOLD) {
        fault_flags_raise_overflow();
        return std::signbit(x) ? -std::numeric_limits<float>::infinity()
                               : std::numeric_limits<float>::infinity();
    }
    volatile float stored = static_cast<float>(x);
    return stored;
}

Extended arith_divide(ArithmeticState& state, Extended dividend, Extended divisor) {
    fault_settle(state, FaultKind::General);
    fp_barrier(dividend);
    fp_barrier(divisor);
    volatile Extended quotient = dividend / divisor;
    fault_settle(state, FaultKind::Division);
    return quotient;
}

}  // namespace veldaro
