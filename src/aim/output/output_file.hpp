// The one writer of veldaro-aim's output: standard output (or any open
// descriptor) written whole, and a named file written whole or not at all.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// Writes the text whole to `fd`, a stop signal meanwhile held until the
// write ends; a DataError saying why when it cannot.
void write_output(int fd, std::string_view text);

// Writes the text to the file named `path`, whole or not at all:
// - "-": standard output;
// - a regular file, or a name not yet taken: a temporary file beside it,
//   renamed over it, with the old file's permission bits (a new one's:
//   those the umask leaves of 0666);
// - a symbolic link: the file it names, the same way; the link stays;
// - anything else that exists (a device, a FIFO): written in place, never
//   replaced.
// A DataError "PATH: cannot write: reason".
void write_file_whole(const std::string& path, std::string_view text);

// Writes the text to a new file named `path`, whole or not at all, through
// a temporary file beside it; false, with nothing written, when a file of
// that name is there (found at the rename, so never one written over).
bool write_new_file_whole(const std::string& path, std::string_view text);

}  // namespace veldaro::aim
