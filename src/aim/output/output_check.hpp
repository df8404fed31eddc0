// Whether an output file can be written, asked before any work is done, so
// that a long run does not end in a path the user mistyped.
#pragma once

#include "aim/output/part.hpp"

#include <string>

namespace veldaro::aim {

// Nothing when the file at `path` can be written as the one writer writes
// it (a descriptor the run was given; a file there that the user may write;
// a new file in a folder that takes one; never through a link the kernel's
// protected_symlinks would refuse); else a DataError "PATH: cannot write:
// reason". Creates nothing.
void check_writable(const std::string& path);

}  // namespace veldaro::aim
