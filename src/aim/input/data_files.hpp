// The files veldaro-aim reads, and where it finds its own data. One rule for
// the build tree and for an install alike: beside the executable's
// directory, in ../share/veldaro/.
#pragma once

#include "aim/input/part.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veldaro::aim {

inline constexpr const char* LIST_FILE_NAME = "SATELLIT.LST";
// The longest line a file of sites, a skyline or a list may have: far more
// than any record needs, and a bound on the memory a line can take.
inline constexpr std::size_t LONGEST_LINE_BYTES = 65536;
// The longest satellite list, skyline or offsets file, held whole to be
// read: a list of a slot at every hundredth of a degree is under 2 MB, and
// a file without end (a pipe of short lines) is refused at this bound.
inline constexpr std::size_t LONGEST_DATA_FILE_BYTES = std::size_t{64} << 20;

// <directory of the running executable>/../share/veldaro
std::filesystem::path shared_data_directory();

// A file in `directory` whose name equals `name` whatever the case of
// either; nothing when there is none.
std::optional<std::filesystem::path> find_any_case(const std::filesystem::path& directory,
                                                   const std::filesystem::path& name);

// A file opened for reading, closed at the end of the value's life, or
// standard input, left open. A DataError with the system's reason when the
// file cannot be opened.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    static InputFile standard_input() { return InputFile(STANDARD_INPUT, false); }
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int fd() const { return fd_; }

private:
    static constexpr int STANDARD_INPUT = 0;
    InputFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
    int fd_;
    bool owned_;
};

// The whole of a file to read, bytes as they are. A DataError names the
// path and why: "is a directory, not a <kind>", "PATH:LINE: line longer
// than 65536 bytes" (unless `bound_lines` is false, for a form whose
// records are not lines), longer than LONGEST_DATA_FILE_BYTES, or the
// system's reason it cannot be opened or read.
std::string read_data_file(const std::filesystem::path& path, std::string_view kind, bool bound_lines = true);
// The same of an open file (standard input), `label` naming it.
std::string read_input_bytes(const InputFile& file, const std::string& label, std::string_view kind, bool bound_lines);
// A DataError "LABEL:LINE: line longer than 65536 bytes" at the first such line.
void check_line_lengths(std::string_view text, const std::string& label);

// The list to read when none is named: SATELLIT.LST in the current
// directory (any case), else the shared copy. A DataError when neither exists.
std::filesystem::path default_satellite_list();

}  // namespace veldaro::aim
