// Numbered text files: the satellite list read item by item through a
// 128-byte buffer, the report file written piece by piece with no buffer,
// and the reserved device names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textio/arithmetic.hpp"

namespace veldaro {

struct RunState;

inline constexpr std::size_t FILE_BUFFER_BYTES = 128;
inline constexpr std::uint8_t END_MARK = 0x1A;
inline constexpr std::size_t ITEM_MAX_CHARS = 255;

enum class FileDevice : std::uint8_t {
    Disk, Keyboard, Screen, Null, Printer1, Printer2, Printer3, Serial1, Serial2
};
enum class FileMode : std::uint8_t { Input, Output };

struct OpenFile {
    int number = 0;
    int handle = -1;  // operating-system descriptor; also used by the serial ports
    FileDevice device = FileDevice::Disk;
    FileMode mode = FileMode::Input;
    std::uint64_t position = 0;
    std::uint64_t size_at_open = 0;
    std::uint16_t buffer_index = 0;  // input: the next byte of the buffer to read
    std::uint16_t column = 0;        // output: bytes written since the last line end
    std::array<std::uint8_t, FILE_BUFFER_BYTES> buffer{};
};

// The open files in the order they were opened.
struct FileTable {
    std::vector<OpenFile> entries;
};

void open_file(RunState& run, std::string_view mode, int number, std::string_view name, Place place);
// The print column of an output file: bytes since its last line end, or for
// the screen and printer devices that device's own column (counted from 0).
int file_print_column(RunState& run, int number, Place place);
bool at_end_of_file(RunState& run, int number, Place place);
Extended read_number_item(RunState& run, int number, Place place);
std::string read_text_item(RunState& run, int number, Place place);
void write_text(RunState& run, int number, std::string_view text, Place place);
void write_line_end(RunState& run, int number, Place place);
// True when the two file names, taken as open_file takes them, name one
// disk file (existing or not yet made). A reserved device name names no
// disk file.
bool same_disk_file(std::string_view a, std::string_view b);
// Closing a printer device finishes that printer (printer_finish).
void close_file(RunState& run, int number, Place place);
void close_all_files(RunState& run);

}  // namespace veldaro
