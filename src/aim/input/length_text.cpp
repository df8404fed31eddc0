#include "aim/input/length_text.hpp"

#include <array>
#include <string>
#include <utility>

#include "aim/core/number_text.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

// Longest first, so that "ft" is not read as a number ending in "t".
const std::array<std::pair<std::string_view, double>, 6> UNITS = {{
    {"METRES", 1}, {"METERS", 1}, {"FEET", METRES_PER_FOOT}, {"FT", METRES_PER_FOOT}, {"M", 1}, {"'", METRES_PER_FOOT},
}};

}  // namespace

std::optional<double> read_length_m(std::string_view text) {
    const std::string upper = ascii_upper(text);
    std::string_view number = trimmed(upper);
    double scale = 1;
    for (const auto& [unit, metres] : UNITS) {
        if (number.size() > unit.size() && number.substr(number.size() - unit.size()) == unit) {
            number.remove_suffix(unit.size());
            scale = metres;
            break;
        }
    }
    const std::optional<double> value = read_number(trimmed(number));
    if (!value) return std::nullopt;
    return *value * scale;
}

}  // namespace veldaro::aim
