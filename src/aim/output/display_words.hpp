// The words every output shows in place of a bare value: a satellite's
// state for the dish (the table's column, the KML's and the GeoJSON's
// state), and an angle as an installer reads it, its size and the way to
// turn, such as "20.8 acw" or "6.39 E", in place of a bare signed number:
// the skew, the dish face's tilt, the angle finder's reading and the
// motor's angle in those words, as the table and the installer's sheet
// show them.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

// "ok", "low", "blocked", "below horizon".
const char* state_words(SkyState state);

// `angle_deg` (any finite value) as its size with `decimals` decimals (0 to
// 9), a blank and `positive_word` or `negative_word` by its sign. A size that
// rounds to zero is written alone ("0.0"): it needs no turn either way.
std::string turn_words(double angle_deg, int decimals, std::string_view positive_word,
                       std::string_view negative_word);

// A skew in words with one decimal: "20.8 acw", "7.1 cw" (clockwise seen
// from the skew's view), "0.0" for none; from 89.0 on, where the two ways
// meet at 90, marked so: "89.4 cw, ~90".
std::string skew_words(double skew_deg);

// A face tilt in words with `decimals` decimals: "26.24 back", "3.10 forward", "0.00".
std::string face_tilt_words(double face_tilt_deg, int decimals);

// An angle finder's reading in words with `decimals` decimals: "63.76 back",
// "78.30 forward"; "90.00" for an upright face and "0.00" for a level one,
// which lean neither way.
std::string inclinometer_words(double inclinometer_deg, int decimals);

// A motor angle in words with `decimals` decimals: "6.39 E", "15.62 W", "0.00".
std::string motor_angle_words(double motor_angle_deg, int decimals);

}  // namespace veldaro::aim
