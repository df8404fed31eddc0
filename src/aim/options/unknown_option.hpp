// A mistyped option answered with the nearest known one: "unknown option
// --satellite; did you mean --sat?".
#pragma once

#include "aim/options/part.hpp"

#include <optional>
#include <string>

#include "aim/options/cli_names.hpp"

namespace veldaro::aim {

// For the first argument that looks like a long option and is none of the
// app's; nothing when every one is known.
std::optional<std::string> unknown_option_message(const CLI::App& app, int argc, const char* const* argv);

}  // namespace veldaro::aim
