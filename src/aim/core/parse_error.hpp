// What a reader of outside text found wrong, in words, without saying where
// the text came from: the caller adds that (an option's name, or a file and
// its line) and decides how the run ends.
#pragma once

#include "aim/core/part.hpp"

#include <stdexcept>
#include <string>

#include "aim/core/data_error.hpp"

namespace veldaro::aim {

struct ParseError : std::runtime_error {
    explicit ParseError(const std::string& message) : std::runtime_error(whole_message(message)) {}
};

}  // namespace veldaro::aim
