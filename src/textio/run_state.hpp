// The state of one run of the program, passed by reference everywhere: no
// globals, so a test can run the whole program many times in one process.
#pragma once

#include <array>

#include "textio/arithmetic.hpp"
#include "textio/console.hpp"
#include "textio/line_input.hpp"
#include "textio/output_channels.hpp"
#include "textio/text_files.hpp"

namespace veldaro {

struct RunState {
    Console console;
    InputLine input;
    FileTable files;
    std::array<Printer, 3> printers{};  // LPT1 to LPT3
    ArithmeticState arith;
    bool break_requested = false;
    KeySource* keys = nullptr;
};

}  // namespace veldaro
