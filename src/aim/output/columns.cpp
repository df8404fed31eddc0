#include "aim/output/columns.hpp"

#include "aim/core/name_text.hpp"

namespace veldaro::aim {

void pad_right(std::string& out, const std::string& text, std::size_t width) {
    out += text;
    for (std::size_t n = text_width(text); n < width; ++n) out += ' ';
}

void pad_left(std::string& out, const std::string& text, std::size_t width) {
    for (std::size_t n = text_width(text); n < width; ++n) out += ' ';
    out += text;
}

}  // namespace veldaro::aim
