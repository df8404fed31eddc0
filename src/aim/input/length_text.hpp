// A length as people type it: a number of metres, or the number with its
// unit after it, "1600m", "5250ft", "5250 ft" (the international foot,
// 0.3048 m). Read into metres.
#pragma once

#include "aim/input/part.hpp"

#include <optional>
#include <string_view>

namespace veldaro::aim {

inline constexpr double METRES_PER_FOOT = 0.3048;

// Metres; nothing for any other text (each caller says where it was wrong).
std::optional<double> read_length_m(std::string_view text);

}  // namespace veldaro::aim
