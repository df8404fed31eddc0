#include "aim/output/table_output.hpp"

#include <algorithm>
#include <cmath>

#include "aim/input/name_text.hpp"
#include "aim/input/number_format.hpp"
#include "aim/output/angle_text.hpp"
#include "aim/output/columns.hpp"
#include "aim/output/installer_output.hpp"
#include "aim/output/name_safety.hpp"
#include "aim/output/site_lines.hpp"
#include "aim/report/obstructions.hpp"

namespace veldaro::aim {

namespace {

std::string east_west(double east) {
    return format_fixed(std::fabs(east), 1) + (east < 0 ? "W" : "E");
}

std::string declination_line(const SiteReport& r) {
    std::string text = declination_text(r.declination_deg);
    if (r.declination_from_model) {
        text += ", World Magnetic Model 2025 for " + format_fixed(r.year, 2);
    } else {
        text += ", as given";
    }
    return text;
}

void append_header(std::string& out, const SiteReport& r) {
    append_site_lines(out, *r.site);
    out += "Declination   " + declination_line(r) + "\n";
    out += std::string("Earth model   ") +
           (r.model == EarthModel::Wgs84 ? "WGS84 ellipsoid" : "1994 sphere (no skew or range)") + "\n";
    append_installer_lines(out, r);
    out += '\n';
}

std::string too_low(const SiteReport& r, const SatelliteResult& s) {
    if (s.elevation_deg < 0) return "below horizon";
    if (s.blocked) return "blocked by the skyline, " + format_fixed(-*s.clearance_deg, 1) + " deg under it";
    std::string limit = format_fixed(r.min_elevation_deg, 1);
    if (limit.size() > 2 && limit.compare(limit.size() - 2, 2, ".0") == 0) limit.resize(limit.size() - 2);
    return "below " + limit + " deg";
}

// Each cell as wide as its heading: the clearance in degrees, the tallest
// obstacle ("up to 12.3 m") and the least distance ("from 4.5 m").
void append_obstruction_cells(std::string& out, const SiteReport& r, const SatelliteResult& s) {
    const Obstructions* o = r.obstructions;
    if (!o) return;
    if (o->skyline) pad_left(out, s.clearance_deg ? format_fixed(*s.clearance_deg, 1) : "-", 11);
    if (o->obstacle_distance_m) {
        const std::string heading = "Obstacle at " + format_fixed(*o->obstacle_distance_m, 0) + " m";
        pad_left(out, s.max_obstacle_m ? "up to " + format_fixed(*s.max_obstacle_m, 1) + " m" : "-", heading.size() + 2);
    }
    if (o->obstacle_height_m) {
        const std::string heading = format_fixed(*o->obstacle_height_m, 1) + " m obstacle";
        pad_left(out, s.min_obstacle_distance_m ? "from " + format_fixed(*s.min_obstacle_distance_m, 1) + " m" : "-",
                 heading.size() + 2);
    }
}

}  // namespace

void append_table(std::string& out, const SiteReport& r) {
    append_header(out, r);
    std::size_t name_width = 9;
    for (const SatelliteResult& s : r.satellites) {
        name_width = std::max(name_width, text_width(shown_name(s.satellite->label)));
    }
    pad_right(out, "Satellite", name_width + 2);
    out += "Longitude   Azimuth  Elevation  Magnetic      Skew   Range km  Delay ms";
    const Obstructions* o = r.obstructions;
    if (o && o->skyline) out += "  Clearance";
    if (o && o->obstacle_distance_m) out += "  Obstacle at " + format_fixed(*o->obstacle_distance_m, 0) + " m";
    if (o && o->obstacle_height_m) out += "  " + format_fixed(*o->obstacle_height_m, 1) + " m obstacle";
    append_installer_headings(out, r);
    out += '\n';
    for (const SatelliteResult& s : r.satellites) {
        pad_right(out, shown_name(s.satellite->label), name_width + 2);
        pad_left(out, east_west(s.longitude_east), 9);
        if (!s.visible) {
            out += "   " + too_low(r, s) + "\n";
            continue;
        }
        pad_left(out, format_fixed(s.azimuth_deg, 1), 10);
        pad_left(out, format_fixed(s.elevation_deg, 1), 11);
        pad_left(out, format_fixed(s.magnetic_azimuth_deg, 1), 10);
        pad_left(out, skew_cell(s), 10);
        pad_left(out, s.range_km ? format_fixed(*s.range_km, 1) : "-", 11);
        pad_left(out, s.delay_ms ? format_fixed(*s.delay_ms, 2) : "-", 10);
        append_obstruction_cells(out, r, s);
        append_installer_cells(out, r, s);
        out += '\n';
    }
}

}  // namespace veldaro::aim
