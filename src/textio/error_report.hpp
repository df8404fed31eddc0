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

// A value beginning with Y or T (either case) picks the co-processor, one
// beginning with N or F the emulation; unset or anything else, the
// co-processor, which every machine this program runs on has.
ArithmeticUnit arithmetic_unit_for_setting(const char* value);

// Start-up: chooses the arithmetic unit by the "87" setting (kept in the
// arithmetic state) and loads the arithmetic control (nearest rounding,
// 64-bit significands, faults cleared). The co-processor and its emulation
// compute alike, so the choice changes no output: both are the same
// extended arithmetic here. A Linux process has no system version to
// refuse and reserves memory as it is used, so the version and memory-size
// checks of a DOS start-up have nothing to check, and the program never
// refuses to start (a refusal would end it with exit status 1).
void startup_checks(ArithmeticState& arith);

// The error exit's report: the error number is the statement's pending
// arithmetic fault when there is one, else the raised number. After a line
// end, at attribute 7: "Error", the number's print form, " at pgm-ctr:",
// the place's print form, and no line end. Screen only. Returns the number
// reported.
std::uint16_t write_error_report(RunState& run, const RunError& error);

// The program's end after its last statement, after an error report and
// after a break request alike: every open file closed (errors ignored), the
// display handed back.
void end_program(RunState& run);

}  // namespace veldaro
