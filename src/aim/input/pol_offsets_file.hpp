// The satellites' own polarisation tilts as the user gives them: a slot and
// its offset, "19.2E=-7" on the command line, "19.2E,-7" in a file of one
// pair per line with blank lines and `#` comments. An offset is the
// satellite's, stated one way whatever view the skew is shown in: the tilt
// of its polarisation plane seen from behind the dish looking at the
// satellite, clockwise positive, as the geometric skew itself is.
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace veldaro::aim {

// A satellite's polarisation plane turned from the equatorial plane, seen
// from behind the dish, clockwise positive, degrees -90 to 90, for the slot
// at `longitude_east`.
struct PolOffset {
    double longitude_east = 0;
    double offset_deg = 0;
    std::string where;  // for messages: "FILE:LINE", or the option with its text
};

// The slot as --sat takes it ("19.2E", "30W") and the offset in degrees; a
// ParseError saying which of the two is wrong and the form or range.
PolOffset parse_pol_offset(std::string_view longitude, std::string_view offset, std::string where);

// `source` names the text in messages: a DataError "SOURCE:LINE: message".
std::vector<PolOffset> parse_pol_offsets(std::string_view text, const std::string& source);
std::vector<PolOffset> read_pol_offsets_file(const std::string& path);

}  // namespace veldaro::aim
