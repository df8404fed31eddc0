// The words nearest a mistyped one, by edit distance (Levenshtein: one
// letter put in, left out or changed counts 1), for a "did you mean".
#pragma once

#include "aim/input/part.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veldaro::aim {

std::size_t edit_distance(std::string_view a, std::string_view b);

// Up to `most` of the candidates, nearest first (ties in the candidates'
// order), compared without regard to ASCII case.
std::vector<std::string> nearest_words(std::string_view word, const std::vector<std::string>& candidates,
                                       std::size_t most);

}  // namespace veldaro::aim
