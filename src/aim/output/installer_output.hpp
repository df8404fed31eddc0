// The installer's settings in each format, each group only when its option
// asked for it: the skew's view, the polarisation offset and the LNB
// setting, an offset dish's face, a polar mount's angles, the sun's times
// at each satellite's azimuth. One place for every layout of the table.
#pragma once

#include "aim/output/part.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "aim/report/site_report.hpp"

namespace veldaro::aim {

// csv: the header's columns and a record's fields, each after a comma, in
// the order skew_view, pol_offset, lnb_skew, face_tilt, inclinometer,
// motor_angle, polar_elevation, declination_offset, sun_aim_times,
// sun_aim_elevations; times ISO 8601 in the zone asked for, blank-separated.
std::string installer_csv_header(const InstallerSettings* settings);
void append_installer_csv(std::string& out, const SiteReport& report, const SatelliteResult& s);

// json: the site's polar mount and a satellite's settings as keys beside the others.
void add_installer_site_json(nlohmann::ordered_json& site, const SiteReport& report);
void add_installer_json(nlohmann::ordered_json& satellite, const SiteReport& report, const SatelliteResult& s);

// table: the lines under the site's heading that say how to read the
// settings (the skew's view, the zone of the times, the polar mount), the
// headings of the extra columns, a satellite's skew in words and its cells.
void append_installer_lines(std::string& out, const SiteReport& report);

// The installer's settings asked for, as the site's page shows them: a
// heading and, for the satellite, its text ("-" where it has none).
struct InstallerCell {
    std::string heading, text;
};
std::vector<InstallerCell> installer_cells(const SiteReport& report, const SatelliteResult& s);

// From where the report's skew is seen, in words: "from behind the dish,
// looking at the satellite" (the default) or "in front of the dish, facing it".
std::string skew_view_words(const SiteReport& report);
std::string skew_cell(const SatelliteResult& s);
void append_installer_headings(std::string& out, const SiteReport& report);
void append_installer_cells(std::string& out, const SiteReport& report, const SatelliteResult& s);

}  // namespace veldaro::aim
