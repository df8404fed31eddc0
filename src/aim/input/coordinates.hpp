// Site coordinates as people write them: signed decimal degrees (north and
// east positive, as a phone's GPS shows them), or degrees, minutes and
// seconds with a hemisphere letter: "35:05:00N,106:37:00W",
// "35 5 0 N 106 37 0 W", "35°05'N 106°37'W". Every refusal is a ParseError
// whose message names the part that is wrong.
#pragma once

#include "aim/input/part.hpp"

#include <optional>
#include <string_view>

#include "aim/geometry/position.hpp"

namespace veldaro::aim {

enum class Axis { Latitude, Longitude };

// Both angles, latitude first, separated by a comma or blanks; the letter
// may come first, as a handheld GPS writes it ("N51.4779 W0.0015"). Decimal
// commas and a latitude beyond 90 that would fit as the longitude are
// refused with the text meant.
SitePosition parse_site_position(std::string_view text);
// One angle alone (a column of a sites file).
Angle parse_angle(std::string_view text, Axis axis);
// A height above the ellipsoid, in metres or with its unit ("5250ft"),
// into metres, -500 to 9000.
double parse_height(std::string_view text);
// A magnetic declination in decimal degrees from -180 to 180, east
// positive, or with its letter instead of a sign ("1.3W", "1.29° E");
// nothing for any other text (each caller says where it was wrong).
std::optional<double> read_declination(std::string_view text);

}  // namespace veldaro::aim
