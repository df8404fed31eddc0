// The command line of veldaro-aim, parsed with CLI11 and checked into one
// Request.
#pragma once

#include "aim/options/part.hpp"

#include <string>
#include <variant>

#include "aim/options/request.hpp"

namespace veldaro::aim {

// What the command line asks for when it is not a run: a text to print and
// the status to exit with (--help, --version, or a usage error's message).
struct Finished {
    std::string text;
    int exit_status = 0;
};

// A UsageError for a value CLI11 lets through that is wrong (see request_of).
std::variant<Request, Finished> parse_command_line(int argc, const char* const* argv);

}  // namespace veldaro::aim
