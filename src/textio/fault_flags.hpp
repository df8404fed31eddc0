// The arithmetic unit's exception flags, as the arithmetic model sees them.
// Implemented by the platform layer (platform/fault_flags.cpp) on the
// floating-point environment of the machine.
#pragma once

#include "textio/arithmetic.hpp"

namespace veldaro {

// Round to nearest, full 64-bit significand precision, exceptions masked
// (they are polled, not trapped) and every flag cleared.
void fault_flags_reset_unit();

// The trapped kinds among the flags raised since the last call, then clears them.
FaultFlags fault_flags_take();

// Raises the overflow flag for a store whose overflow is found in software.
void fault_flags_raise_overflow();

}  // namespace veldaro
