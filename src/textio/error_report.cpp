#include "textio/error_report.hpp"

#include <cstdlib>

#include "textio/console.hpp"
#include "textio/number_text.hpp"
#include "textio/run_state.hpp"
#include "textio/text_files.hpp"

namespace veldaro {

ArithmeticUnit arithmetic_unit_for_setting(const char* value) {
    if (value == nullptr) return ArithmeticUnit::CoProcessor;
    switch (value[0]) {
    case 'N': case 'n': case 'F': case 'f': return ArithmeticUnit::Emulation;
    default: return ArithmeticUnit::CoProcessor;
    }
}

void startup_checks(ArithmeticState& arith) {
    arith.unit = arithmetic_unit_for_setting(std::getenv("87"));
    arithmetic_reset(arith);
}

std::uint16_t write_error_report(RunState& run, const RunError& error) {
    // A fault of the failing statement that its end has not yet seen takes
    // precedence over the operation that failed after it.
    fault_settle(run.arith, FaultKind::General);
    const std::uint16_t number = run.arith.pending_fault != 0 ? run.arith.pending_fault : error.number;
    arithmetic_reset(run.arith);

    Console& console = run.console;
    console.attribute = TEXT_ATTRIBUTE;
    console_write(console, "\r");
    console_write(console, ERROR_REPORT_LEAD);
    console_write(console, number_text(number, PLACE_ERROR_REPORT_NUMBER).view());
    console_write(console, ERROR_REPORT_PLACE_LEAD);
    console_write(console, number_text(error.place, PLACE_ERROR_REPORT_LOCATION).view());
    return number;
}

void end_program(RunState& run) {
    close_all_files(run);
    console_restore(run.console);
}

}  // namespace veldaro
