// The two kinds of failure of veldaro-aim, each with its exit status: a bad
// command line (2) and bad data in a file or on standard input (1). The
// message is complete as it stands; main prints it on standard error.
#pragma once

#include <stdexcept>
#include <string>

namespace veldaro::aim {

inline constexpr int EXIT_BAD_DATA = 1;
inline constexpr int EXIT_BAD_USAGE = 2;

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace veldaro::aim
