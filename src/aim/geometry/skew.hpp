// The LNB's skew as an installer sets it: seen from a chosen side of the
// dish, with the satellite's own polarisation tilt added (output/display_words says it in words).
// wgs84_pointing gives the geometric skew seen from behind the dish looking
// at the satellite, clockwise positive.
#pragma once

#include "aim/geometry/part.hpp"

#include <cmath>
#include <string_view>

namespace veldaro::aim {

// Behind the dish looking at the satellite, or in front of it facing the
// dish: the same turn is clockwise from one side and anticlockwise from the other.
enum class SkewView { behind, front };

// "behind" or "front", as the csv and json name the view.
std::string_view skew_view_name(SkewView view);

// A polarisation is a line, not an arrow: any angle in degrees (finite)
// brought into above -90 up to 90 by whole half turns.
// Inline: every row's skew passes through it.
inline double polarisation_angle(double degrees) { return degrees - 180 * std::ceil((degrees - 90) / 180); }

// The skew seen from behind (above -90 up to 90, degrees) as seen from `view`:
// the same for behind, the opposite sign for front; the result above -90 up to 90.
double skew_in_view(double behind_skew_deg, SkewView view);

// The LNB setting seen from behind: the skew seen from behind plus the
// satellite's polarisation offset seen from there too, clockwise positive
// (degrees, finite), above -90 up to 90; skew_in_view turns it like a skew.
double lnb_skew(double behind_skew_deg, double pol_offset_deg);

}  // namespace veldaro::aim
