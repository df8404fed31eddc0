// One run of veldaro-aim from its parsed options: the satellites, the
// settings, then one site or a batch. Failures are thrown (UsageError,
// DataError) and reported once, by main.
#pragma once

#include "aim/command_line.hpp"

namespace veldaro::aim {

void run_aim(const Options& options);

}  // namespace veldaro::aim
