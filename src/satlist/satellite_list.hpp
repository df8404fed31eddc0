// The satellite list: SATELLIT.LST, read as file 2, one record at a time.
// Each record is a position in degrees west (a numeric item) and a name
// (a text item). The report loop is:
//
//   open_satellite_list(run);
//   while (!satellite_list_at_end(run)) {
//       const SatelliteEntry entry = read_satellite_entry(run);
//       ... one report row ...
//   }
//   close_satellite_list(run);
#pragma once

#include <string>
#include <string_view>

#include "textio/errors.hpp"

namespace veldaro {

struct RunState;

inline constexpr int SATELLITE_LIST_FILE = 2;
inline constexpr std::string_view SATELLITE_LIST_NAME = "SATELLIT.LST";

inline constexpr Place PLACE_SATLIST_OPEN = 4001;
inline constexpr Place PLACE_SATLIST_END_TEST = 4002;
inline constexpr Place PLACE_SATLIST_READ_POSITION = 4003;
inline constexpr Place PLACE_SATLIST_STORE_POSITION = 4004;
inline constexpr Place PLACE_SATLIST_READ_NAME = 4005;
inline constexpr Place PLACE_SATLIST_CLOSE = 4006;

struct SatelliteEntry {
    float position_w = 0;  // degrees west; east of Greenwich is negative
    std::string name;
};

void open_satellite_list(RunState& run);
bool satellite_list_at_end(RunState& run);
// The position, stored to single precision (a value too large is error 6
// at the end of its statement), then the name.
SatelliteEntry read_satellite_entry(RunState& run);
void close_satellite_list(RunState& run);

}  // namespace veldaro
