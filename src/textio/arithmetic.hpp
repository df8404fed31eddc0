// The arithmetic model: one extended type, one single-precision store, and
// the trapped faults (invalid operation, division by zero, overflow) that are
// collected over a statement and reported at its end.
//
// Every arithmetic operation of a statement may raise the hardware exception
// flags. An operation whose fault number depends on its own kind (a division,
// an integer store) settles the flags raised before it as general faults, and
// its own as faults of its kind; statement_end_check settles whatever is left
// as general faults and raises the first fault of the statement.
#pragma once

#include <cstdint>
#include <limits>

#include "textio/errors.hpp"

namespace veldaro {

// Intermediates carry a 64-bit significand; stored values are IEEE single.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the 64-bit-significand extended format");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24,
              "float must be IEEE single precision");

// A division's invalid operation is a division by zero; any other is an
// illegal function. (No value is ever stored as an integer, so the integer
// store's kind is not needed.)
enum class FaultKind : std::uint8_t { General, Division };

struct FaultFlags {
    bool invalid = false;
    bool division_by_zero = false;
    bool overflow = false;
};

// The arithmetic unit the "87" environment setting asks for.
enum class ArithmeticUnit : std::uint8_t { CoProcessor, Emulation };

// The pending arithmetic fault of the current statement, 0 when none, and
// the unit chosen at start-up.
struct ArithmeticState {
    std::uint16_t pending_fault = 0;
    ArithmeticUnit unit = ArithmeticUnit::CoProcessor;
};

// The number a fault of this kind reports, or 0 when no flag is set.
std::uint16_t classify_fault(FaultFlags flags, FaultKind kind);

// Rounding to nearest, 64-bit significands, flags cleared, pending fault
// dropped: loaded at start-up and again at the error exit.
void arithmetic_reset(ArithmeticState& state);

// Takes the flags raised since the last settle and records them as faults of
// `kind` unless a fault is already pending (the first fault wins).
void fault_settle(ArithmeticState& state, FaultKind kind);

// Raises the statement's pending fault, if any, as a run-time error at `place`.
void statement_end_check(ArithmeticState& state, Place place);

// The single store: round to nearest single, ties to even. A magnitude beyond
// the largest single raises the overflow flag (reported at the statement end).
float store_single(Extended x);

// Division at extended precision, classified as a division.
Extended arith_divide(ArithmeticState& state, Extended dividend, Extended divisor);

}  // namespace veldaro
