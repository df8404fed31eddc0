// The error report, the start-up checks and the program's one end.
#pragma once

#include <cstdint>
#include <string_view>

#include "textio/arithmetic.hpp"
#include "textio/errors.hpp"

namespace veldaro {

struct RunState;

inline constexpr std::string_view ERROR_REPORT_LEAD = "Error";
inline constexpr std::string_view ERROR_REPORT_PLACE_LEAD = " at pgm-ctr:";

// The print forms of the two numbers of the report (integers: they cannot fail).
inline constexpr Place PLACE_ERROR_REPORT_NUMBER = 12001;
inline constexpr Place PLACE_ERROR_REPORT_LOCATION = 12002;
// Where an exhausted memory pool is reported: the allocation that failed
// knows no place of its own.
inline constexpr Place PLACE_OUT_OF_MEMORY = 12003;

// The operating-system checks that precede the first statement where the
// system has such limits: an old system version, and a program block
// smaller than code, data, stack and the smallest text pool. A Linux process
// meets neither (there is no version to refuse, and memory is reserved as it
// is used), so these two messages have no occasion here.
inline constexpr std::string_view MSG_SYSTEM_TOO_OLD = "Requires DOS #2.XX/3.XX";
inline constexpr std::string_view MSG_TOO_BIG = "Program too big to fit in memory";
inline constexpr std::uint32_t MIN_MEMORY_BYTES = 50224;

// The arithmetic unit the "87" environment setting asks for.
enum class ArithmeticUnit : std::uint8_t { CoProcessor, Emulation };

// A value beginning with Y or T (either case) picks the co-processor, one
// beginning with N or F the emulation; unset or anything else, the
// co-processor, which every machine this program runs on has.
ArithmeticUnit arithmetic_unit_for_setting(const char* value);

// Start-up: reads the "87" setting and loads the arithmetic control (nearest
// rounding, 64-bit significands, faults cleared). The co-processor and its
// emulation compute alike, so the choice changes no output: both are the
// same extended arithmetic here.
ArithmeticUnit startup_checks(ArithmeticState& arith);

// The error exit's report: the error number is the statement's pending
// arithmetic fault when there is one, else the raised number. After a line
// end, at attribute 7: "Error", the number's print form, " at pgm-ctr:",
// the place's print form, and no line end. Screen only.
void write_error_report(RunState& run, const RunError& error);

// The program's end after its last statement, after an error report and
// after a break request alike: every open file closed (errors ignored), the
// display handed back. The exit status is 0 on every path.
void end_program(RunState& run);

}  // namespace veldaro
