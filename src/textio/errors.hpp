// Run-time errors: the numbered failures that end the program.
//
// A failing operation throws RunError; nothing returns an error code. The one
// catch at the top of the program writes the error report and ends the run.
// A break request unwinds the same way as BreakRequest, with no report.
#pragma once

#include <cstdint>

namespace veldaro {

// A fixed number for each place where an error can be detected: every call of
// a failing operation and every statement end has its own. Each module owns a
// range of a thousand numbers, declared beside its operations:
//   1000 program flow      2000 site entry        3000 look angles
//   4000 satellite list    5000 report layout     6000 report destinations
//   7000 number text       8000 output channels   9000 console
//   10000 line input       11000 text files       12000 error reports
//   60000 and up: test programs and tools
using Place = std::uint16_t;

enum ErrorNumber : std::uint16_t {
    ERR_ILLEGAL_FUNCTION = 5,
    ERR_OVERFLOW = 6,
    ERR_OUT_OF_MEMORY = 7,
    ERR_DIVISION_BY_ZERO = 11,
    ERR_OUT_OF_STRING_SPACE = 14,
    ERR_DEVICE_TIMEOUT = 24,
    ERR_OUT_OF_PAPER = 27,
    ERR_INTERNAL = 51,
    ERR_FILE_NOT_FOUND = 53,
    ERR_BAD_FILE_MODE = 54,
    ERR_DEVICE_IO = 57,
    ERR_DISK_FULL = 61,
    ERR_READ_PAST_END = 62,
    ERR_BAD_FILE_NAME = 64,
    ERR_TOO_MANY_FILES = 67,
    ERR_DEVICE_UNAVAILABLE = 68,
    ERR_WRITE_PROTECTED = 70,
    ERR_DRIVE_NOT_READY = 71,
    ERR_MEDIA_ERROR = 72,
    ERR_NOT_SAME_DEVICE = 74,
    ERR_ACCESS_DENIED = 75,
    ERR_PATH_NOT_FOUND = 76,
};

// A plain value, not a std::exception: it is caught only at the top, by its
// own type, so it needs no virtual table.
struct RunError {
    RunError(std::uint16_t number_, Place place_) : number(number_), place(place_) {}

    std::uint16_t number;
    Place place;
};

// Thrown when a break request is honoured: the program ends quietly.
struct BreakRequest {};

// Inline: the platform's file calls raise errors and link nothing above them.
[[noreturn]] inline void raise_error(std::uint16_t number, Place place) { throw RunError(number, place); }

}  // namespace veldaro
