#include "aim/csv_output.hpp"

#include "aim/name_text.hpp"
#include "aim/number_format.hpp"

namespace veldaro::aim {

namespace {

constexpr int ANGLE_DECIMALS = 2;
constexpr int RANGE_DECIMALS = 1;
constexpr int POSITION_DECIMALS = 6;

void append_optional(std::string& out, const std::optional<double>& value, int decimals) {
    if (value) append_fixed(out, *value, decimals);
}

}  // namespace

std::string csv_header(const Obstructions* obstructions) {
    std::string header(CSV_HEADER.substr(0, CSV_HEADER.size() - 1));
    if (obstructions && obstructions->obstacle_distance_m) header += ",max_obstacle_m";
    if (obstructions && obstructions->obstacle_height_m) header += ",min_obstacle_distance_m";
    return header + '\n';
}

void append_csv_field(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void append_csv_records(std::string& out, const SiteReport& report) {
    // The site's part is the same on each of its records.
    std::string site_part;
    append_csv_field(site_part, name_as_utf8(report.site->name));
    site_part += ',';
    append_fixed(site_part, report.site->position.latitude.degrees, POSITION_DECIMALS);
    site_part += ',';
    append_fixed(site_part, report.site->position.longitude.degrees, POSITION_DECIMALS);
    site_part += ',';
    append_fixed(site_part, report.site->height_m, RANGE_DECIMALS);
    site_part += ',';
    append_fixed(site_part, report.declination_deg, ANGLE_DECIMALS);
    site_part += ',';
    for (const SatelliteResult& r : report.satellites) {
        out += site_part;
        out += r.satellite->csv_field;
        out += ',';
        append_fixed(out, r.longitude_east, ANGLE_DECIMALS);
        out += ',';
        append_fixed(out, r.azimuth_deg, ANGLE_DECIMALS);
        out += ',';
        append_fixed(out, r.elevation_deg, ANGLE_DECIMALS);
        out += ',';
        append_fixed(out, r.magnetic_azimuth_deg, ANGLE_DECIMALS);
        out += ',';
        append_optional(out, r.skew_deg, ANGLE_DECIMALS);
        out += ',';
        append_optional(out, r.range_km, RANGE_DECIMALS);
        out += r.visible ? ",true," : ",false,";
        append_optional(out, r.clearance_deg, ANGLE_DECIMALS);
        if (report.obstructions && report.obstructions->obstacle_distance_m) {
            out += ',';
            append_optional(out, r.max_obstacle_m, RANGE_DECIMALS);
        }
        if (report.obstructions && report.obstructions->obstacle_height_m) {
            out += ',';
            append_optional(out, r.min_obstacle_distance_m, RANGE_DECIMALS);
        }
        out += '\n';
    }
}

}  // namespace veldaro::aim
