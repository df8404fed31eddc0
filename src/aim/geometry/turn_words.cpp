#include "aim/geometry/turn_words.hpp"

#include <charconv>
#include <cmath>

namespace veldaro::aim {

std::string turn_words(double angle_deg, int decimals, std::string_view positive_word,
                       std::string_view negative_word) {
    char digits[64];
    // to_chars writes '.' whatever the locale.
    const auto end = std::to_chars(digits, digits + sizeof digits, std::fabs(angle_deg), std::chars_format::fixed,
                                   decimals).ptr;
    std::string text(digits, end);
    if (text.find_first_not_of("0.") == std::string::npos) return text;
    text += ' ';
    text += angle_deg > 0 ? positive_word : negative_word;
    return text;
}

}  // namespace veldaro::aim
