// The rule of the kernel's protected_symlinks, kept whether or not the
// system turns it on: a symbolic link in a sticky folder that anyone may
// write (as the system's temporary folder is) is followed only when its
// owner is the folder's owner or the one following it. Anyone can plant a
// link there; followed by another user, it would have that user replace a
// file of the planter's choosing.
#pragma once

#include "aim/output/part.hpp"

#include <string>

namespace veldaro::aim {

// Nothing when every link at the end of `path` (a chain, link by link)
// may be followed under that rule; else a DataError "PATH: cannot write:
// Permission denied" with the link that is refused and why.
void check_link_allowed(const std::string& path);

}  // namespace veldaro::aim
