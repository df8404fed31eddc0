// How a run of veldaro-aim ends: 0 when it did its work, 1 for bad data
// (a DataError, or any other failure), 2 for a bad command line (a UsageError).
#pragma once

#include "aim/run/part.hpp"

#include "aim/options/usage_error.hpp"

namespace veldaro::aim {

inline constexpr int EXIT_BAD_DATA = 1;

}  // namespace veldaro::aim
