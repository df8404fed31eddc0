// Text in columns of a fixed width, counted in characters of UTF-8.
#pragma once

#include "aim/output/part.hpp"

#include <cstddef>
#include <string>

namespace veldaro::aim {

// The text, then spaces up to `width` columns.
void pad_right(std::string& out, const std::string& text, std::size_t width);
// Spaces up to `width` columns, then the text.
void pad_left(std::string& out, const std::string& text, std::size_t width);

}  // namespace veldaro::aim
