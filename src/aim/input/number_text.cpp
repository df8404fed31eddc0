#include "aim/input/number_text.hpp"

#include <charconv>
#include <cmath>

namespace veldaro::aim {

std::optional<double> read_number(std::string_view text, NumberForm form, double low, double high) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto format = form == NumberForm::Fixed ? std::chars_format::fixed : std::chars_format::general;
    const auto [stop, ec] = std::from_chars(text.data(), end, value, format);
    if (text.empty() || ec != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    if (!(value >= low && value <= high)) return std::nullopt;
    return value;
}

}  // namespace veldaro::aim
