// The one writer of veldaro-aim's output: standard output (or any open
// descriptor) written whole, and a named file written whole or not at all;
// and whether a file can be written so, asked before any work is done, so
// that a long run does not end in a path the user mistyped.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// Writes the text whole to `fd`, a stop signal meanwhile held until the
// write ends; a DataError saying why when it cannot.
void write_output(int fd, std::string_view text);

// Writes the text to the file named `path` where the user could have
// written it with the shell's `>`, whole or not at all where it can be:
// - a descriptor the run was given (given_descriptor: "-", /dev/stdout,
//   /dev/fd/N, the file standard output is): through it, in place;
// - a name not yet taken: a temporary file beside it, renamed to it, with
//   the permission bits the umask leaves of 0666;
// - a regular file the user may write (opened as `>` opens it, so the
//   kernel's permission checks decide): a temporary file beside it with its
//   owner, group and permission bits, renamed over it; in place (cut and
//   written) where it has other hard links, its owner cannot be given to a
//   new file, or its folder takes no new file;
// - a symbolic link: its file, the same way, the link staying; refused
//   where the kernel's protected_symlinks would refuse to follow it (that
//   rule kept whether or not the system turns it on); a link to no file
//   yet gets its file made;
// - anything else (a device, a FIFO): written in place, never replaced.
// A DataError "PATH: cannot write: reason".
void write_file_whole(const std::string& path, std::string_view text);

// Writes the text to a new file named `path`, whole or not at all, through
// a temporary file beside it; false, with nothing written, when a file of
// that name is there (found at the rename, so never one written over).
bool write_new_file_whole(const std::string& path, std::string_view text);

// Nothing when the file at `path` can be written as the one writer writes
// it (a descriptor the run was given; a file there that the user may write;
// a new file in a folder that takes one; never through a link the kernel's
// protected_symlinks would refuse); else a DataError "PATH: cannot write:
// reason". Creates nothing.
void check_writable(const std::string& path);

}  // namespace veldaro::aim
