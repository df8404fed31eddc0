#include "aim/input/satellite_argument.hpp"

#include <optional>
#include <string>

#include "aim/core/number_text.hpp"
#include "aim/core/parse_error.hpp"

namespace veldaro::aim {

namespace {

constexpr std::string_view DEGREE_SIGN = "\u00B0";

}  // namespace

Satellite parse_satellite_argument(std::string_view text) {
    const auto refuse = [](const std::string& why) {
        throw ParseError(why + "; write the longitude with its letter, as 101W (west) or 19.2E (east)");
    };
    std::string_view number = text;
    char letter = '\0';
    if (!number.empty()) {
        const char last = number.back();
        if (last == 'W' || last == 'w' || last == 'E' || last == 'e') {
            letter = last == 'W' || last == 'w' ? 'W' : 'E';
            number.remove_suffix(1);
            while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
            // 28.2°E, as a list or a dish's label writes it.
            if (number.ends_with(DEGREE_SIGN)) number.remove_suffix(DEGREE_SIGN.size());
        }
    }
    if (number.empty() || !(number.front() == '.' || (number.front() >= '0' && number.front() <= '9'))) {
        refuse(number.empty() ? "no longitude" : "not a longitude");
    }
    const std::optional<double> value = read_number(number, NumberForm::Fixed);
    if (!value) refuse("not a longitude");
    if (letter == '\0') refuse("a bare number could be east or west");
    if (*value > 180) refuse("a longitude is at most 180 degrees");
    Satellite s;
    s.name = std::string(number) + letter;
    s.position_w = letter == 'W' ? *value : -*value;
    return s;
}

}  // namespace veldaro::aim
