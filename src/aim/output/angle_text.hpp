// Angles as a person reads them in the output.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// "35°05'00.0"N 106°37'00.1"W"
std::string dms_text(double latitude_deg, double longitude_deg);

// "35.0844° N, 106.6504° E": decimal degrees to 0.0001 with hemisphere
// letters, which leave no sign to be missed.
std::string hemisphere_text(double latitude_deg, double longitude_deg);
// "12.00° W": a declination to 0.01 degree, east or west.
std::string declination_text(double degrees);

enum class DeclinationOrigin;  // report/site_pointing.hpp
// Where a declination came from, as every output says it: "from the World
// Magnetic Model 2025", "as given", "from the sites file".
std::string_view declination_origin_words(DeclinationOrigin origin);

// An elevation with `decimals` decimals, "-0.0" for one below the horizon
// that rounds to zero: the number shows the side of the horizon that its
// state ("below horizon") is decided on, from the unrounded value.
std::string elevation_text(double degrees, int decimals);

// "28.2E", "0.8W": a slot on the arc to 0.1 degree, as a label names it.
std::string slot_text(double east_longitude_deg);

}  // namespace veldaro::aim
