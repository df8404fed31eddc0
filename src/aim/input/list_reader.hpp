// The satellite list, SATELLIT.LST, in the format veldaro reads: items
// delimited by commas and line ends (CR LF or LF), names optionally in
// double quotes, positions in degrees west (east negative), the data ending
// at the file's end or at its first Ctrl+Z. The same bytes give the same
// records as veldaro's own reader; where veldaro stops with an error, this
// reader throws a DataError "FILE:LINE: what is wrong".
#pragma once

#include "aim/input/part.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "aim/geometry/satellite.hpp"

namespace veldaro::aim {

// `file_label` is the name used in messages.
std::vector<Satellite> read_satellite_list(std::string_view bytes, const std::string& file_label);
std::vector<Satellite> read_satellite_list_file(const std::filesystem::path& path);

}  // namespace veldaro::aim
