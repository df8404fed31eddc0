// Text broken into lines at its blanks, for a terminal of 80 columns: no
// word is cut, a word longer than a line stands on a line of its own.
// Widths in characters of UTF-8.
#pragma once

#include "aim/core/part.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veldaro::aim {

// The columns of a terminal that every text for a person fits unless the
// run asks for more (--wide).
constexpr std::size_t TERMINAL_COLUMNS = 80;

// The words of `text` in lines of at most `width` characters, blanks
// between words kept as one.
std::vector<std::string> wrapped_words(std::string_view text, std::size_t width);

// Each line of `text` longer than `width` broken at its blanks, its
// further lines indented by `indent` blanks: the site's heading lines
// ("Polar mount   axis ...") stay aligned under their label.
std::string wrapped_lines(std::string_view text, std::size_t width, std::size_t indent);

}  // namespace veldaro::aim
