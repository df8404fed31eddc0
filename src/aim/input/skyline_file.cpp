#include "aim/input/skyline_file.hpp"

#include <cmath>
#include <optional>

#include "aim/core/errors.hpp"
#include "aim/core/number_text.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

// A line without its blanks, and without the CR of a CR LF line end.
std::string_view line_trimmed(std::string_view text) { return trimmed(text, " \t\r"); }

std::optional<double> number_of(std::string_view text) { return read_number(line_trimmed(text)); }

SkylinePoint parse_point(std::string_view line, const std::string& where) {
    const std::size_t comma = line.find(',');
    const std::optional<double> azimuth = number_of(line.substr(0, comma));
    const std::optional<double> elevation =
        comma == std::string_view::npos ? std::nullopt : number_of(line.substr(comma + 1));
    if (!azimuth || !elevation) {
        throw DataError(where + ": expected 'azimuth,elevation' in degrees, found '" + std::string(line) + "'");
    }
    if (!(*azimuth >= 0 && *azimuth <= 360)) {
        throw DataError(where + ": azimuth " + format_shortest(*azimuth) + " is outside 0 to 360");
    }
    if (!(std::fabs(*elevation) <= 90)) {
        throw DataError(where + ": elevation " + format_shortest(*elevation) + " is outside -90 to 90");
    }
    return {*azimuth == 360 ? 0 : *azimuth, *elevation};
}

}  // namespace

Skyline parse_skyline(std::string_view text, const std::string& source) {
    Skyline skyline;
    for_each_data_line(text, [&](std::string_view line, int number) {
        skyline.points.push_back(parse_point(line, source + ":" + std::to_string(number)));
    });
    if (skyline.points.size() < 2) {
        throw DataError(source + ": a skyline needs at least two 'azimuth,elevation' points, found " +
                        std::to_string(skyline.points.size()));
    }
    sort_by_azimuth(skyline.points);
    return skyline;
}

Skyline read_skyline_file(const std::string& path) {
    return parse_skyline(read_data_file(path, "skyline"), path);
}

}  // namespace veldaro::aim
