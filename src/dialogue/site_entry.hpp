// The site dialogue: the four prompts that fill in the Site.
#pragma once

#include "dialogue/dialogue_only.hpp"

#include <string_view>

#include "pointing/site.hpp"
#include "textio/errors.hpp"

namespace veldaro {

struct RunState;

// Statement ends of the three numeric prompts (a value
// too large for single precision is reported at the end of the prompt that
// stored it) and of the two conversions.
inline constexpr Place PLACE_SITE_LATITUDE_INPUT = 2001;
inline constexpr Place PLACE_SITE_LATITUDE_RAD = 2002;
inline constexpr Place PLACE_SITE_LONGITUDE_INPUT = 2003;
inline constexpr Place PLACE_SITE_LONGITUDE_DEG = 2004;
inline constexpr Place PLACE_SITE_DECLINATION_INPUT = 2005;

inline constexpr std::string_view SITE_NAME_PROMPT = "ENTER A NAME FOR YOUR DISH SITE OR EARTH STATION";
inline constexpr std::string_view LATITUDE_PROMPT = "ENTER LATITUDE IN DEGREES,MIN,SEC: ";
inline constexpr std::string_view LONGITUDE_PROMPT = "ENTER LONGITUDE IN DEGREES,MIN,SEC: ";
inline constexpr std::string_view DECLINATION_PROMPT = "ENTER MAGNETIC DECLINATION IN DEGREES";

// Clears the screen and asks the four site prompts. Every answer is taken as
// typed: missing numbers are 0, and no range is checked.
Site enter_site(RunState& run);

}  // namespace veldaro
