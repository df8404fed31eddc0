#include "aim/output/csv_output.hpp"

#include <algorithm>

#include "aim/input/name_text.hpp"
#include "aim/input/number_format.hpp"
#include "aim/output/installer_output.hpp"
#include "aim/output/name_safety.hpp"
#include "aim/output/kept_columns.hpp"
#include "aim/output/rounded_angles.hpp"
#include "aim/output/shown_lengths.hpp"
#include "aim/output/text_out.hpp"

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

std::optional<double> shown(const std::optional<double>& metres, LengthUnit unit) {
    return metres ? std::optional(shown_length(*metres, unit)) : std::nullopt;
}

// A name as a field: made free of NUL only when it holds one, since a copy
// on every row of a batch shows in its time.
void append_csv_name(std::string& out, std::string_view name) {
    if (name.find('\0') == std::string_view::npos) append_csv_field(out, name);
    else append_csv_field(out, csv_name(name));
}

// The site's fields and the comma after them: the same on each of its rows.
std::string site_fields(const SiteReport& report) {
    const SiteInput& site = *report.site;
    std::string fields;
    append_kept_csv(fields, site.kept);
    append_csv_field(fields, csv_name(name_as_utf8(site.name)));
    append_after_comma(fields, site.position.latitude.degrees, POSITION_DECIMALS);
    append_after_comma(fields, site.position.longitude.degrees, POSITION_DECIMALS);
    append_after_comma(fields, shown_length(site.height_m, report.presentation.lengths), RANGE_DECIMALS);
    append_after_comma(fields, report.declination_deg, ANGLE_DECIMALS);
    fields += ',';
    return fields;
}

// The satellite's name and longitude: the same on each site's row.
std::string satellite_fields_of(const PreparedSatellite& satellite) {
    std::string fields;
    append_csv_name(fields, satellite.label);
    append_after_comma(fields, satellite.longitude_east, ANGLE_DECIMALS);
    return fields;
}

// A row's bytes besides the site's and the satellite's fields, at most:
// nine numbers, their commas, "false" and the line's end.
constexpr std::size_t ROW_NUMBERS_BYTES = 9 * (FIXED_DIGITS_MAX + 1) + 8;

char* put_angle(TextOut& text, char* at, double value) {
    *at++ = ',';
    return text.fixed<ANGLE_DECIMALS>(at, value);
}

char* put_angle(TextOut& text, char* at, const std::optional<double>& value) {
    *at++ = ',';
    return value ? text.fixed<ANGLE_DECIMALS>(at, *value) : at;
}

char* put_length(TextOut& text, char* at, const std::optional<double>& value) {
    *at++ = ',';
    return value ? text.fixed<RANGE_DECIMALS>(at, *value) : at;
}

// From the azimuth to the clearance: the columns every row has.
char* put_angles(TextOut& text, char* at, const SatelliteResult& r) {
    at = put_angle(text, at, azimuth_to_write(r.azimuth_deg, ANGLE_DECIMALS));
    at = put_angle(text, at, r.elevation_deg);
    at = put_angle(text, at, azimuth_to_write(r.magnetic_azimuth_deg, ANGLE_DECIMALS));
    at = put_angle(text, at, r.skew_deg ? std::optional(skew_to_write(*r.skew_deg, ANGLE_DECIMALS)) : std::nullopt);
    at = put_length(text, at, r.range_km);
    at = put_text(at, r.visible ? ",true" : ",false");
    return put_angle(text, at, r.clearance_deg);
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

CsvSatelliteFields::CsvSatelliteFields(const std::vector<PreparedSatellite>& satellites)
    : first_(satellites.data()) {
    fields_.reserve(satellites.size());
    for (const PreparedSatellite& s : satellites) fields_.push_back(satellite_fields_of(s));
}

std::string_view CsvSatelliteFields::of(const PreparedSatellite& satellite) const {
    const auto i = static_cast<std::size_t>(&satellite - first_);
    return fields_.at(i);
}

void append_csv_records(std::string& out, const SiteReport& report) {
    TextBuffer records;
    append_csv_records(records, report, nullptr);
    out += records.view();
}

void append_csv_records(TextBuffer& out, const SiteReport& report, const CsvSatelliteFields* satellite_fields) {
    const std::string site_part = site_fields(report);
    const Obstructions* o = report.obstructions;
    const LengthUnit unit = report.presentation.lengths;
    std::string own_fields;  // without the run's fields: a satellite's made here
    TextOut text(out);
    char* at = text.start();
    for (const SatelliteResult& r : report.satellites) {
        std::string_view satellite_part;
        if (satellite_fields) {
            satellite_part = satellite_fields->of(*r.satellite);
        } else {
            own_fields = satellite_fields_of(*r.satellite);
            satellite_part = own_fields;
        }
        at = text.room(at, site_part.size() + satellite_part.size() + ROW_NUMBERS_BYTES);
        at = put_text(at, site_part);
        at = put_text(at, satellite_part);
        at = put_angles(text, at, r);
        if (o && o->obstacle_distance_m) at = put_length(text, at, shown(r.max_obstacle_m, unit));
        if (o && o->obstacle_height_m) at = put_length(text, at, shown(r.min_obstacle_distance_m, unit));
        *at++ = ',';
        if (r.delay_ms) at = text.fixed<DELAY_DECIMALS>(at, *r.delay_ms);
        if (report.installer) {
            at = text.append(at, [&](std::string& fields) { append_installer_csv(fields, report, r); });
        }
        *at++ = '\n';
    }
    text.finish(at);
}

}  // namespace veldaro::aim
