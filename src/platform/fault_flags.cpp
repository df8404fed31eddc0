// The arithmetic-flag layer: the x87/SSE floating-point environment stands in
// for the co-processor's fault signal. Exceptions stay masked; their sticky
// flags are read after each operation that can fault.
#include "textio/fault_flags.hpp"

#include <cfenv>
#include <fpu_control.h>

namespace veldaro {

void fault_flags_reset_unit() {
    // Nearest rounding, extended (64-bit) precision control, all masked.
    fpu_control_t control = _FPU_EXTENDED | _FPU_RC_NEAREST | _FPU_MASK_IM | _FPU_MASK_DM |
                            _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
    _FPU_SETCW(control);
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

FaultFlags fault_flags_take() {
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised != 0) std::feclearexcept(FE_ALL_EXCEPT);
    FaultFlags flags;
    flags.invalid = (raised & FE_INVALID) != 0;
    flags.division_by_zero = (raised & FE_DIVBYZERO) != 0;
    flags.overflow = (raised & FE_OVERFLOW) != 0;
    return flags;
}

void fault_flags_raise_overflow() { std::feraiseexcept(FE_OVERFLOW | FE_INEXACT); }

}  // namespace veldaro
