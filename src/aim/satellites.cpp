#include "aim/satellites.hpp"

#include <charconv>
#include <cmath>

#include "aim/aim_errors.hpp"

namespace veldaro::aim {

double east_longitude(const Satellite& satellite) {
    double east = std::remainder(-satellite.position_w, 360.0);
    if (east == -180) east = 180;
    return east == 0 ? 0 : east;  // no negative zero
}

Satellite parse_satellite_argument(std::string_view text) {
    const std::string shown(text);
    const auto refuse = [&](const std::string& why) {
        throw UsageError("--sat '" + shown + "': " + why +
                         "; write the longitude with its letter, as 101W (west) or 19.2E (east)");
    };
    std::string_view number = text;
    char letter = '\0';
    if (!number.empty()) {
        const char last = number.back();
        if (last == 'W' || last == 'w' || last == 'E' || last == 'e') {
            letter = last == 'W' || last == 'w' ? 'W' : 'E';
            number.remove_suffix(1);
            while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
        }
    }
    if (number.empty() || !(number.front() == '.' || (number.front() >= '0' && number.front() <= '9'))) {
        refuse(number.empty() ? "no longitude" : "not a longitude");
    }
    double value = 0;
    const auto [stop, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
    if (ec != std::errc{} || stop != number.data() + number.size()) refuse("not a longitude");
    if (letter == '\0') refuse("a bare number could be east or west");
    if (value > 180) refuse("a longitude is at most 180 degrees");
    Satellite s;
    s.name = std::string(number) + letter;
    s.position_w = letter == 'W' ? value : -value;
    return s;
}

}  // namespace veldaro::aim
