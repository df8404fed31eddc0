// The file-system layer under the numbered text files: the file calls of
// textio/file_services.hpp on POSIX, each failure raised as the program's
// error number, and file names as DOS saw them found on a case-sensitive
// file system.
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

#include "platform/platform_only.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "textio/file_services.hpp"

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

}  // namespace veldaro
