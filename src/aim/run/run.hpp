// One run of veldaro-aim: the command line into a Request, the satellites,
// the settings, then one site or a batch; every failure caught here, once,
// and reported on standard error with its exit status: 0 when it did its
// work, 1 for bad data (a DataError, or any other failure), 2 for a bad
// command line (a UsageError, options' EXIT_BAD_USAGE).
#pragma once

#include "aim/run/part.hpp"

#include "aim/options/request.hpp"

namespace veldaro::aim {

inline constexpr int EXIT_BAD_DATA = 1;

// Throws what goes wrong (a UsageError, a DataError).
void run_aim(const Request& request);

// The whole program: its exit status.
int run_main(int argc, const char* const* argv);

}  // namespace veldaro::aim
