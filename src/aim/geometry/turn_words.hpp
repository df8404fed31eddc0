// An angle as an installer reads it: its size and the way to turn, such as
// "20.8 acw" or "6.39 E", in place of a bare signed number.
#pragma once

#include "aim/geometry/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// `angle_deg` (any finite value) as its size with `decimals` decimals (0 to
// 9), a blank and `positive_word` or `negative_word` by its sign. A size that
// rounds to zero is written alone ("0.0"): it needs no turn either way.
std::string turn_words(double angle_deg, int decimals, std::string_view positive_word,
                       std::string_view negative_word);

}  // namespace veldaro::aim
