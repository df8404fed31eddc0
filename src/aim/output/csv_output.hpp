// The csv output: one header line, then one record per site and satellite.
// RFC 4180 quoting, '.' as the decimal point, angles to 2 decimals, range
// to 1; longitudes east positive; the skew and range stay empty where the
// model gives none. The clearance over a skyline comes last (empty without
// one), then the obstacle's columns when they are asked for.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

#include "aim/report/obstructions.hpp"
#include "aim/report/site_report.hpp"

namespace veldaro::aim {

inline constexpr std::string_view CSV_HEADER =
    "site,latitude,longitude,height_m,declination,satellite,sat_longitude,azimuth,elevation,"
    "magnetic_azimuth,skew,range_km,visible,clearance\n";

// The installer's columns come after the obstacle's, when asked for.
std::string csv_header(const Obstructions* obstructions, const InstallerSettings* installer = nullptr);

void append_csv_field(std::string& out, std::string_view text);
void append_csv_records(std::string& out, const SiteReport& report);

}  // namespace veldaro::aim
