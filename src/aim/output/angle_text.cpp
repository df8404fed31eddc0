#include "aim/output/angle_text.hpp"

#include <cmath>

#include "aim/core/number_text.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

namespace {

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Whole degrees, minutes and seconds to 0.1, carried upward when the
// seconds round to 60.
std::string dms_part(double degrees, char positive, char negative) {
    const double tenths_total = std::round(std::fabs(degrees) * 36000);
    const long long tenths = static_cast<long long>(tenths_total);
    const long long d = tenths / 36000;
    const int m = static_cast<int>(tenths / 600 % 60);
    const int s10 = static_cast<int>(tenths % 600);
    std::string out = std::to_string(d) + "\u00B0" + two_digits(m) + "'" + two_digits(s10 / 10) + "." +
                      std::to_string(s10 % 10) + "\"";
    out += degrees < 0 && tenths != 0 ? negative : positive;
    return out;
}

}  // namespace

std::string dms_text(double latitude_deg, double longitude_deg) {
    return dms_part(latitude_deg, 'N', 'S') + " " + dms_part(longitude_deg, 'E', 'W');
}

std::string hemisphere_text(double latitude_deg, double longitude_deg) {
    return format_fixed(std::fabs(latitude_deg), 4) + "\u00B0 " + (latitude_deg < 0 ? "S" : "N") + ", " +
           format_fixed(std::fabs(longitude_deg), 4) + "\u00B0 " + (longitude_deg < 0 ? "W" : "E");
}

std::string declination_text(double degrees) {
    return format_fixed(std::fabs(degrees), 2) + "\u00B0 " + (degrees < 0 ? "W" : "E");
}

std::string_view declination_origin_words(DeclinationOrigin origin) {
    switch (origin) {
    case DeclinationOrigin::Model: return "from the World Magnetic Model 2025";
    case DeclinationOrigin::Given: return "as given";
    case DeclinationOrigin::File: return "from the sites file";
    }
    return "as given";
}

std::string elevation_text(double degrees, int decimals) {
    std::string text = format_fixed(degrees, decimals);
    if (degrees < 0 && text.front() != '-') text.insert(0, 1, '-');
    return text;
}

std::string slot_text(double east_longitude_deg) {
    const std::string degrees = format_fixed(std::fabs(east_longitude_deg), 1);
    return degrees + (east_longitude_deg < 0 && degrees != "0.0" ? "W" : "E");
}

}  // namespace veldaro::aim
