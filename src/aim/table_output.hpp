// The table output, for a person: a header with the site, its coordinates
// in both forms and the declination with its source, then one aligned row
// per satellite, angles to 0.1 degree; a satellite too low is said in words.
#pragma once

#include <string>

#include "aim/site_report.hpp"

namespace veldaro::aim {

void append_table(std::string& out, const SiteReport& report);

// "35°05'00.0"N 106°37'00.1"W"
std::string dms_text(double latitude_deg, double longitude_deg);

// "12.00° W": a declination to 0.01 degree, east or west.
std::string declination_text(double degrees);

// The text, then spaces up to `width` columns.
void pad_right(std::string& out, const std::string& text, std::size_t width);

// The site's lines that head every table about it: its name (when it has
// one), its position in both forms and its height.
void append_site_lines(std::string& out, const SiteInput& site);

}  // namespace veldaro::aim
