// The one writer of veldaro-aim's output: standard output (or any open
// descriptor) written whole, and a file written whole or not at all
// (through a temporary file beside it, renamed into place).
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// Writes the text whole to `fd`; a DataError saying why when it cannot.
void write_output(int fd, std::string_view text);

// Replaces the file at `path` with the text, with the permissions a new file
// gets under the umask; a DataError "PATH: cannot write: reason".
void write_file_whole(const std::string& path, std::string_view text);

}  // namespace veldaro::aim
