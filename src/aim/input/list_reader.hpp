// The satellite list, SATELLIT.LST, in the format veldaro reads: items
// delimited by commas and line ends (CR LF or LF), names optionally in
// double quotes, positions in degrees west (east negative), the data ending
// at the file's end or at its first Ctrl+Z. The same bytes give the same
// records as veldaro's own reader; where veldaro stops with an error, this
// reader throws a DataError "FILE:LINE: what is wrong".
#pragma once

#include "aim/input/part.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "aim/geometry/satellite.hpp"

namespace veldaro::aim {

// A record as the list's items hold it: the same items veldaro's reader
// takes from the same bytes, the position still as its text.
struct ListRecord {
    enum class Start { line, empty_line, after_record };  // after_record: after a comma on its line
    std::string position;
    std::string name;
    int line = 0;  // where the record begins
    Start start = Start::line;
};

// Called with each record as soon as its position is read (its name not
// yet), and the whole record before it (nullptr for the first).
using PositionCheck = std::function<void(const ListRecord& record, const ListRecord* before)>;

// `file_label` is the name used in messages.
std::vector<ListRecord> read_list_records(std::string_view bytes, const std::string& file_label,
                                          const PositionCheck& check = {});

// A record's position in degrees west: the item wholly a number as veldaro
// reads it, -360 to 360, or a longitude with its letter, at most 180. A
// ParseError ("is not a number") for any other text.
double list_position_w(std::string_view text);

std::vector<Satellite> read_satellite_list(std::string_view bytes, const std::string& file_label);
std::vector<Satellite> read_satellite_list_file(const std::filesystem::path& path);

}  // namespace veldaro::aim
