// The dish site as entered, the program's value of pi, and the angle
// conversions that the site entry and the pointing computation share.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "textio/errors.hpp"

namespace veldaro {

struct RunState;

// One per run, never changed after entry. Latitude is north positive,
// longitude is degrees west; the entered parts are kept for the report.
struct Site {
    std::string name;
    float lat_deg = 0, lat_min = 0, lat_sec = 0;
    float lon_deg = 0, lon_min = 0, lon_sec = 0;
    float latitude_rad = 0;
    float longitude_deg = 0;
    float declination_deg = 0;
};

// The program's pi: the double 3.1415926 rounded to single, one unit in the
// last place below the single nearest to pi. Every conversion uses it.
inline constexpr float PI_SINGLE = static_cast<float>(3.1415926);
inline constexpr float HALF_PI_SINGLE = PI_SINGLE / 2;
static_assert(std::bit_cast<std::uint32_t>(PI_SINGLE) == 0x40490FDAu);
static_assert(std::bit_cast<std::uint32_t>(HALF_PI_SINGLE) == 0x3FC90FDAu);

// Each part keeps its own sign: (-35, 5, 0) is -34.9166..., not -35.0833...
// An overflow at the result's store is left raised for the caller's
// statement end; none of the three can divide by zero.
float dms_to_degrees(float d, float m, float s);
float degrees_to_radians(float x);
float radians_to_degrees(float x);

// The site dialogue: statement ends of the three numeric prompts (a value
// too large for single precision is reported at the end of the prompt that
// stored it) and of the two conversions.
inline constexpr Place PLACE_SITE_LATITUDE_INPUT = 2001;
inline constexpr Place PLACE_SITE_LATITUDE_RAD = 2002;
inline constexpr Place PLACE_SITE_LONGITUDE_INPUT = 2003;
inline constexpr Place PLACE_SITE_LONGITUDE_DEG = 2004;
inline constexpr Place PLACE_SITE_DECLINATION_INPUT = 2005;

inline constexpr const char* SITE_NAME_PROMPT = "ENTER A NAME FOR YOUR DISH SITE OR EARTH STATION";
inline constexpr const char* LATITUDE_PROMPT = "ENTER LATITUDE IN DEGREES,MIN,SEC: ";
inline constexpr const char* LONGITUDE_PROMPT = "ENTER LONGITUDE IN DEGREES,MIN,SEC: ";
inline constexpr const char* DECLINATION_PROMPT = "ENTER MAGNETIC DECLINATION IN DEGREES";

// Clears the screen and asks the four site prompts. Every answer is taken as
// typed: missing numbers are 0, and no range is checked.
Site enter_site(RunState& run);

}  // namespace veldaro
