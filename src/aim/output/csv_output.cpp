#include "aim/output/csv_output.hpp"

#include <algorithm>

#include "aim/input/name_text.hpp"
#include "aim/input/number_format.hpp"
#include "aim/output/installer_output.hpp"
#include "aim/output/name_safety.hpp"
#include "aim/output/kept_columns.hpp"
#include "aim/output/rounded_angles.hpp"
#include "aim/output/shown_lengths.hpp"

namespace veldaro::aim {

namespace {

constexpr int ANGLE_DECIMALS = 2;
constexpr int RANGE_DECIMALS = 1;
constexpr int POSITION_DECIMALS = 6;
constexpr int DELAY_DECIMALS = 3;

// A field after a comma; an optional one stays empty without a value.
void append_after_comma(std::string& out, double value, int decimals) {
    out += ',';
    append_fixed(out, value, decimals);
}

void append_after_comma(std::string& out, const std::optional<double>& value, int decimals) {
    out += ',';
    if (value) append_fixed(out, *value, decimals);
}

std::optional<double> shown(const std::optional<double>& metres, LengthUnit unit) {
    return metres ? std::optional(shown_length(*metres, unit)) : std::nullopt;
}

// A name as a field: made free of NUL only when it holds one, since a copy
// on every row of a batch shows in its time.
void append_csv_name(std::string& out, std::string_view name) {
    if (name.find('\0') == std::string_view::npos) append_csv_field(out, name);
    else append_csv_field(out, csv_name(name));
}

void append_obstacle_fields(std::string& out, const Obstructions* o, LengthUnit unit, const SatelliteResult& r) {
    if (o && o->obstacle_distance_m) append_after_comma(out, shown(r.max_obstacle_m, unit), RANGE_DECIMALS);
    if (o && o->obstacle_height_m) append_after_comma(out, shown(r.min_obstacle_distance_m, unit), RANGE_DECIMALS);
}

}  // namespace

std::string csv_header(const Obstructions* obstructions, LengthUnit lengths, const InstallerSettings* installer) {
    const std::string unit = length_unit_name(lengths);
    std::string header = "site,latitude,longitude,height_" + unit +
                         ",declination,satellite,sat_longitude,azimuth,elevation,magnetic_azimuth,skew,range_km,"
                         "visible,clearance";
    if (obstructions && obstructions->obstacle_distance_m) header += ",max_obstacle_" + unit;
    if (obstructions && obstructions->obstacle_height_m) header += ",min_obstacle_distance_" + unit;
    header += ",delay_ms";
    header += installer_csv_header(installer);
    return header + '\n';
}

void append_csv_field(std::string& out, std::string_view text) {
    // One pass over the text (find_first_of looks up each character in the set).
    const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(text.begin(), text.end(), special)) {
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
    const SiteInput& site = *report.site;
    std::string site_part;
    append_kept_csv(site_part, site.kept);
    append_csv_field(site_part, csv_name(name_as_utf8(site.name)));
    append_after_comma(site_part, site.position.latitude.degrees, POSITION_DECIMALS);
    append_after_comma(site_part, site.position.longitude.degrees, POSITION_DECIMALS);
    const LengthUnit unit = report.presentation.lengths;
    append_after_comma(site_part, shown_length(site.height_m, unit), RANGE_DECIMALS);
    append_after_comma(site_part, report.declination_deg, ANGLE_DECIMALS);
    site_part += ',';
    const Obstructions* o = report.obstructions;
    for (const SatelliteResult& r : report.satellites) {
        out += site_part;
        append_csv_name(out, r.satellite->label);
        append_after_comma(out, r.longitude_east, ANGLE_DECIMALS);
        append_after_comma(out, azimuth_to_write(r.azimuth_deg, ANGLE_DECIMALS), ANGLE_DECIMALS);
        append_after_comma(out, r.elevation_deg, ANGLE_DECIMALS);
        append_after_comma(out, azimuth_to_write(r.magnetic_azimuth_deg, ANGLE_DECIMALS), ANGLE_DECIMALS);
        append_after_comma(out, r.skew_deg ? std::optional(skew_to_write(*r.skew_deg, ANGLE_DECIMALS)) : std::nullopt,
                           ANGLE_DECIMALS);
        append_after_comma(out, r.range_km, RANGE_DECIMALS);
        out += r.visible ? ",true" : ",false";
        append_after_comma(out, r.clearance_deg, ANGLE_DECIMALS);
        append_obstacle_fields(out, o, unit, r);
        append_after_comma(out, r.delay_ms, DELAY_DECIMALS);
        append_installer_csv(out, report, r);
        out += '\n';
    }
}

}  // namespace veldaro::aim
