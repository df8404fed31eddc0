// A geostationary satellite as veldaro-aim uses it, and the --sat argument:
// a longitude with its letter ("101W", "19.2E"). A bare number is refused,
// since a sign here is the classic mistake.
#pragma once

#include <string>
#include <string_view>

namespace veldaro::aim {

struct Satellite {
    std::string name;
    double position_w = 0;  // degrees west, as the list writes it (east negative)
};

// East positive, brought into -180 to 180.
double east_longitude(const Satellite& satellite);

// The satellite named by its longitude text ("101W" is named "101W").
Satellite parse_satellite_argument(std::string_view text);

}  // namespace veldaro::aim
