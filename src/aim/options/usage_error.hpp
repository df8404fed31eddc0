// A command line that asks for something veldaro-aim cannot do: the message
// says what, in the options' own words; the run ends with status 2.
#pragma once

#include "aim/options/part.hpp"

#include <stdexcept>
#include <string>

#include "aim/core/errors.hpp"

namespace veldaro::aim {

inline constexpr int EXIT_BAD_USAGE = 2;

struct UsageError : std::runtime_error {
    explicit UsageError(const std::string& message) : std::runtime_error(whole_message(message)) {}
};

}  // namespace veldaro::aim
