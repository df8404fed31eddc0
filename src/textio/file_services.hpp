// The operating system's file calls, as the numbered text files use them.
// Implemented by the platform layer (platform/file_system.cpp) on the POSIX
// file calls; every failure is raised as the program's error number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "textio/errors.hpp"

namespace veldaro {

// Opens an existing file for reading; a directory is refused with 75.
// A FIFO is waited on until a writer comes; a break signal ends the wait
// with BreakRequest.
int fs_open_input(std::string_view name, Place place);
// Creates the file, or empties an existing one, for writing. No room for a
// new entry is refused with 75. A FIFO is waited on until a reader comes; a
// break signal ends the wait with BreakRequest.
int fs_create_output(std::string_view name, Place place);
// True when both names denote one file: existing files of the same device
// and inode, whatever the names, or two names of nothing yet that lead to
// the same path.
bool fs_same_file(std::string_view a, std::string_view b);
// Opens a serial port device for raw 8-bit output at its current speed,
// without modem control or flow control. A device node that is missing or
// is not a serial port the machine has fails with 68.
int fs_open_serial(const char* device, Place place);

// The file's length; the file position is left at the start. A FIFO's
// length is not known until its writer has gone: FS_SIZE_UNKNOWN.
inline constexpr std::uint64_t FS_SIZE_UNKNOWN = UINT64_MAX;
std::uint64_t fs_file_size(int fd, Place place);
// One read call for up to buffer.size() bytes; returns the count (0 at the end).
// A FIFO with nothing to read yet is waited on; a break ends the wait with
// BreakRequest.
std::size_t fs_read(int fd, std::span<std::uint8_t> buffer, Place place);
// One write call for the whole piece; fewer bytes written fails with 61.
// An empty piece makes no call. A FIFO with no room is waited on; a break
// ends the wait with BreakRequest.
void fs_write(int fd, std::string_view bytes, Place place);
// Writes every byte to a serial port, however many calls the port needs.
void fs_write_serial(int fd, std::string_view bytes, Place place);
void fs_close(int fd, Place place);
void fs_close_ignoring_errors(int fd);

}  // namespace veldaro
