#include "aim/horizon.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

#include "aim/aim_errors.hpp"
#include "aim/data_files.hpp"
#include "aim/wgs84_pointing.hpp"

namespace veldaro::aim {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> number_of(std::string_view text) {
    text = trimmed(text);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string format_number(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

SkylinePoint parse_point(std::string_view line, const std::string& where) {
    const std::size_t comma = line.find(',');
    const std::optional<double> azimuth = number_of(line.substr(0, comma));
    const std::optional<double> elevation =
        comma == std::string_view::npos ? std::nullopt : number_of(line.substr(comma + 1));
    if (!azimuth || !elevation) {
        throw DataError(where + ": expected 'azimuth,elevation' in degrees, found '" + std::string(line) + "'");
    }
    if (!(*azimuth >= 0 && *azimuth <= 360)) {
        throw DataError(where + ": azimuth " + format_number(*azimuth) + " is outside 0 to 360");
    }
    if (!(std::fabs(*elevation) <= 90)) {
        throw DataError(where + ": elevation " + format_number(*elevation) + " is outside -90 to 90");
    }
    return {*azimuth == 360 ? 0 : *azimuth, *elevation};
}

void sort_by_azimuth(std::vector<SkylinePoint>& points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const SkylinePoint& a, const SkylinePoint& b) { return a.azimuth_deg < b.azimuth_deg; });
}

}  // namespace

Skyline parse_skyline(std::string_view text, const std::string& source) {
    Skyline skyline;
    // A spreadsheet saving "CSV UTF-8" puts a byte-order mark first.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int line_number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        if (line.empty() || line.front() == '#') continue;
        skyline.points.push_back(parse_point(line, source + ":" + std::to_string(line_number)));
    }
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

Skyline turned_by(const Skyline& magnetic, double declination_deg) {
    Skyline turned = magnetic;
    for (SkylinePoint& p : turned.points) p.azimuth_deg = full_circle(p.azimuth_deg + declination_deg);
    sort_by_azimuth(turned.points);
    return turned;
}

double skyline_elevation(const Skyline& skyline, double azimuth_deg) {
    const std::vector<SkylinePoint>& p = skyline.points;
    const double a = full_circle(azimuth_deg);
    const auto above = std::upper_bound(p.begin(), p.end(), a, [](double value, const SkylinePoint& point) {
        return value < point.azimuth_deg;
    });
    if (above != p.begin() && std::prev(above)->azimuth_deg == a) {
        double highest = std::prev(above)->elevation_deg;
        for (auto q = std::prev(above); q->azimuth_deg == a; --q) {
            highest = std::max(highest, q->elevation_deg);
            if (q == p.begin()) break;
        }
        return highest;
    }
    SkylinePoint lo = above == p.begin() ? p.back() : *std::prev(above);
    SkylinePoint hi = above == p.end() ? p.front() : *above;
    if (above == p.begin()) lo.azimuth_deg -= 360;
    if (above == p.end()) hi.azimuth_deg += 360;
    const double t = (a - lo.azimuth_deg) / (hi.azimuth_deg - lo.azimuth_deg);
    return lo.elevation_deg + t * (hi.elevation_deg - lo.elevation_deg);
}

}  // namespace veldaro::aim
