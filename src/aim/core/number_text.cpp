#include "aim/core/number_text.hpp"

#include <charconv>
#include <cmath>

namespace veldaro::aim {

std::optional<double> read_number(std::string_view text, NumberForm form, double low, double high) {
    // A '+' says what no sign says; from_chars takes only '-'. "+-5" stays wrong.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto format = form == NumberForm::Fixed ? std::chars_format::fixed : std::chars_format::general;
    const auto [stop, ec] = std::from_chars(text.data(), end, value, format);
    if (text.empty() || ec != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    if (!(value >= low && value <= high)) return std::nullopt;
    return value;
}

}  // namespace veldaro::aim
