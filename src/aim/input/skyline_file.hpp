// The skyline measured at a site as a file gives it: one `azimuth,elevation`
// pair in degrees per line; blank lines and lines whose first non-blank is
// `#` are skipped; the azimuths in any order.
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <string_view>

#include "aim/geometry/skyline.hpp"

namespace veldaro::aim {

// `source` names the text in messages: a DataError "SOURCE:LINE: message".
Skyline parse_skyline(std::string_view text, const std::string& source);
Skyline read_skyline_file(const std::string& path);

}  // namespace veldaro::aim
