// A command line that asks for something veldaro-aim cannot do: the message
// says what, in the options' own words; the run ends with status 2.
#pragma once

#include "aim/options/part.hpp"

#include <stdexcept>

namespace veldaro::aim {

inline constexpr int EXIT_BAD_USAGE = 2;

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace veldaro::aim
