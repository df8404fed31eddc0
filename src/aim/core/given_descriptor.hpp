// An output path that names a descriptor the run was given open: "-", a
// /dev/fd or /proc/self/fd name, /dev/stdout and its kin, or a path to the
// very file standard output or standard error already is. Such an output
// is written through the descriptor, as the shell set it up (appending
// after `>>`, into a pipe), never by opening its name again: that name may
// be a pipe's, or a file the shell has open whose replacement the shell's
// descriptor would never see.
#pragma once

#include "aim/core/part.hpp"

#include <optional>
#include <string>

namespace veldaro::aim {

// The descriptor `path` names, when open; none for any other path.
std::optional<int> given_descriptor(const std::string& path);

}  // namespace veldaro::aim
