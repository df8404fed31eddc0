// The file-system layer under the numbered text files: the POSIX file calls,
// each failure raised as the program's error number, and file names as DOS
// saw them found on a case-sensitive file system.
//
// Names arrive already cut to 255 characters with a-z upper-cased. Both "\"
// and "/" separate directories. Each part of the path that exists is found
// whatever its case (the exact name first, then a case-insensitive match in
// that directory), so SATELLIT.LST finds satellit.lst and a report named
// report.txt reaches an existing report.txt; a part that does not exist keeps
// its upper-case form, so a new file is created under the upper-case name.
//
// A leading drive letter ("A:" to "Z:") is dropped: there is one file tree,
// so C:R.TXT is R.TXT in the current directory and C:\OUT\R.TXT is /OUT/R.TXT
// looked up from the root. A drive letter with nothing after it names the
// current directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "textio/errors.hpp"

namespace veldaro {

// Called once at start-up: a write beyond the file-size limit then comes
// back short (error 61) instead of ending the process with SIGXFSZ.
void file_system_start();

// The name as the host sees it. `directories_found` is false when a
// directory part of the name does not exist (not found is then error 76,
// not 53).
struct HostPath {
    std::string path;
    bool directories_found = true;
};

HostPath resolve_dos_path(std::string_view name);

// The program's number for the errno of a failed file call. ENOENT is the
// file itself not found (53) unless a directory part is missing (76).
std::uint16_t file_error_number(int error, bool directories_found = true);

// Opens an existing file for reading; a directory is refused with 75.
int fs_open_input(std::string_view name, Place place);
// Creates the file, or empties an existing one, for writing.
int fs_create_output(std::string_view name, Place place);
// Opens a serial port device for raw 8-bit output at its current speed,
// without modem control or flow control. A device node that is missing or
// is not a serial port the machine has fails with 68.
int fs_open_serial(const char* device, Place place);

// The file's length; the file position is left at the start.
std::uint64_t fs_file_size(int fd, Place place);
// One read call for up to buffer.size() bytes; returns the count (0 at the end).
std::size_t fs_read(int fd, std::span<std::uint8_t> buffer, Place place);
// One write call for the whole piece; fewer bytes written fails with 61.
// An empty piece makes no call.
void fs_write(int fd, std::string_view bytes, Place place);
// Writes every byte to a serial port, however many calls the port needs.
void fs_write_serial(int fd, std::string_view bytes, Place place);
void fs_close(int fd, Place place);
void fs_close_ignoring_errors(int fd);

}  // namespace veldaro
