#include "aim/output/site_page.hpp"

#include <algorithm>
#include <cmath>

#include "aim/geometry/skew.hpp"
#include "aim/input/name_text.hpp"
#include "aim/input/number_format.hpp"
#include "aim/output/angle_text.hpp"
#include "aim/output/installer_output.hpp"
#include "aim/output/qr_code.hpp"
#include "aim/output/site_chart.hpp"
#include "aim/output/time_text.hpp"
#include "aim/output/xml_text.hpp"

namespace veldaro::aim {

namespace {

constexpr double QR_SIZE_MM = 30;
constexpr double POLAR_ABOVE_DEG = 70;  // an arc higher than this reads better as a polar plot
constexpr double PAGE_LABEL_SIZE = 17;  // 8 pt or so on a page 190 mm wide
constexpr double SEASON_GAP_S = 30 * 86400.0;

// Print sizes keep the page to one sheet: the chart's height is fixed and
// the table's rows are short.
std::string style(Paper paper) {
    return std::string("<style>\n@page { size: ") + (paper == Paper::Letter ? "letter" : "A4") +
           "; margin: 10mm; }\n"
           "body { font-family: sans-serif; font-size: 10pt; margin: 0 auto; max-width: 190mm; padding: 2mm; }\n"
           "h1 { font-size: 15pt; margin: 0 0 1mm 0; }\n"
           "h2 { font-size: 10.5pt; margin: 2.5mm 0 1mm 0; }\n"
           "p { margin: 0.5mm 0; }\n"
           "table { border-collapse: collapse; width: 100%; font-size: 8.5pt; }\n"
           "th, td { border-bottom: 0.2mm solid #999; padding: 0.4mm 1.2mm; text-align: right; white-space: nowrap; }\n"
           "th:first-child, td:first-child { text-align: left; white-space: normal; }\n"
           ".chart svg { display: block; width: 100%; height: 110mm; }\n"
           ".foot { display: flex; gap: 4mm; align-items: flex-start; margin-top: 2mm; font-size: 8pt; }\n"
           ".foot svg { flex: none; }\n"
           ".scroll { overflow-x: auto; }\n"
           "@media screen and (max-width: 600px) { .chart svg { height: auto; } }\n"
           "@media print { .scroll { overflow: visible; } }\n"
           "</style>\n";
}

std::string cell(const std::string& text) { return "<td>" + xml_escaped(text) + "</td>"; }

std::string site_name(const SiteReport& report) {
    const std::string name = name_as_utf8(report.site->name);
    return name.empty() ? "Site" : name;
}

std::string heading(const SiteReport& report, const PageSettings& page) {
    const SitePosition& p = report.site->position;
    const double lat = p.latitude.degrees;
    const double lon = p.longitude.degrees;
    std::string decimal = format_fixed(std::fabs(lat), 6) + "\u00b0 " + (lat < 0 ? "S" : "N") + ", " +
                          format_fixed(std::fabs(lon), 6) + "\u00b0 " + (lon < 0 ? "W" : "E");
    std::string declination = "Declination " + declination_text(report.declination_deg) +
                              (report.declination_from_model ? ", World Magnetic Model 2025 for " +
                                                                   format_fixed(report.year, 2)
                                                             : ", as given");
    return "<h1>" + xml_escaped(site_name(report)) + "</h1>\n<p class=\"site\">" +
           xml_escaped(decimal + " (" + dms_text(lat, lon) + "), height " + format_fixed(report.site->height_m, 1) +
                       " m") +
           "</p>\n<p>" + xml_escaped(page.date_text + "; " + declination + "; veldaro-aim " + page.version) +
           "</p>\n";
}

std::string satellite_row(const SiteReport& report, const SatelliteResult& r, bool with_clearance) {
    std::string row = "<tr>" + cell(r.satellite->label) + cell(slot_text(r.longitude_east)) +
                      cell(format_fixed(r.azimuth_deg, 2)) + cell(format_fixed(r.magnetic_azimuth_deg, 2)) +
                      cell(format_fixed(r.elevation_deg, 2)) + cell(r.skew_deg ? skew_words(*r.skew_deg) : "-");
    if (with_clearance) row += cell(r.clearance_deg ? format_fixed(*r.clearance_deg, 2) : "-");
    for (const InstallerColumn& c : installer_columns(report)) row += cell(c.cell(r));
    const char* state = r.blocked ? "blocked" : r.visible ? "clear" : "too low";
    return row + cell(state) + "</tr>\n";
}

std::string satellite_table(const SiteReport& report, const PageSettings& page) {
    const bool with_clearance = report.skyline.has_value();
    std::string out = "<h2>Where to point the dish</h2>\n<div class=\"scroll\"><table>\n<tr><th>Satellite</th>"
                      "<th>Slot</th><th>Azimuth true \u00b0</th><th>Azimuth compass \u00b0</th><th>Elevation \u00b0</th>"
                      "<th>Skew</th>";
    if (with_clearance) out += "<th>Above skyline \u00b0</th>";
    for (const InstallerColumn& c : installer_columns(report)) out += "<th>" + xml_escaped(c.page_heading) + "</th>";
    out += "<th>Sky</th></tr>\n";
    for (const SatelliteResult* r : page.chosen.shown) out += satellite_row(report, *r, with_clearance);
    out += "</table></div>\n";
    if (page.chosen.shown.empty()) out += "<p>No satellite stands above the minimum elevation here.</p>\n";
    if (page.chosen.left_out > 0) {
        out += "<p>" + std::to_string(page.chosen.left_out) + " more visible satellite" +
               (page.chosen.left_out == 1 ? "" : "s") + " in the csv output (--format csv).</p>\n";
    }
    return out;
}

std::string chart(const SiteReport& report, const PageSettings& page) {
    SkyChart sky = chosen_chart(report, page.date_text, page.chosen.shown);
    sky.label_size = PAGE_LABEL_SIZE;
    double highest = 0;
    for (const SkyDirection& d : sky.arc) highest = std::max(highest, d.elevation_deg);
    std::string svg = sky_chart_svg(sky, highest > POLAR_ABOVE_DEG ? ChartForm::Polar : ChartForm::Strip);
    // Inline in HTML the picture is an element, without its XML declaration.
    svg.erase(0, svg.find("<svg"));
    return "<div class=\"chart\">" + svg + "</div>\n";
}

std::string day_of(double utc_s, const TimeZone& zone) { return iso_time(utc_s, zone).substr(0, 10); }
std::string clock_of(double utc_s, const TimeZone& zone) { return iso_time(utc_s, zone).substr(11, 5); }

double seconds_into_day(double utc_s, const TimeZone& zone) {
    return utc_s - local_day(zone, local_date(zone, utc_s)).start_s;
}

// The outages of one season: peaks within a month of each other.
struct Season {
    double first_s = 0, last_s = 0;     // the first and last day's peak
    double earliest_s = 0, latest_s = 0;  // the day's earliest start and latest end
    double longest_min = 0;
};

std::vector<Season> seasons_of(const std::vector<SunOutage>& o, const TimeZone& zone) {
    std::vector<Season> seasons;
    for (std::size_t i = 0; i < o.size(); ++i) {
        if (i == 0 || o[i].peak_s - o[i - 1].peak_s >= SEASON_GAP_S) {
            seasons.push_back({o[i].peak_s, o[i].peak_s, o[i].start_s, o[i].end_s, 0});
        }
        Season& s = seasons.back();
        s.last_s = o[i].peak_s;
        if (seconds_into_day(o[i].start_s, zone) < seconds_into_day(s.earliest_s, zone)) s.earliest_s = o[i].start_s;
        if (seconds_into_day(o[i].end_s, zone) > seconds_into_day(s.latest_s, zone)) s.latest_s = o[i].end_s;
        s.longest_min = std::max(s.longest_min, (o[i].end_s - o[i].start_s) / 60);
    }
    return seasons;
}

std::string outage_lines(const SatelliteOutages& s, const TimeZone& zone) {
    std::string out;
    for (const Season& season : seasons_of(s.outages, zone)) {
        out += "<tr>" + cell(s.satellite->satellite->label) + cell(day_of(season.first_s, zone)) +
               cell(day_of(season.last_s, zone)) +
               cell(clock_of(season.earliest_s, zone) + " to " + clock_of(season.latest_s, zone)) +
               cell(format_fixed(season.longest_min, 1)) + "</tr>\n";
    }
    return out;
}

std::string outages(const PageSettings& page) {
    if (!page.with_outages) {
        return "<p>Sun outages: more than " + std::to_string(PAGE_OUTAGE_SATELLITES) +
               " satellites chosen; list them with --sun-outage YEAR.</p>\n";
    }
    std::string zone = zone_name(page.zone);
    std::string out = "<h2>Sun outages in the year from " + xml_escaped(page.date_text) + "</h2>\n"
                      "<div class=\"scroll\"><table>\n<tr><th>Satellite</th><th>First day</th><th>Last day</th>"
                      "<th>Daily window (" + xml_escaped(zone) + ")</th><th>Longest, minutes</th></tr>\n";
    std::string lines;
    for (const SatelliteOutages& s : page.outages) lines += outage_lines(s, page.zone);
    out += lines + "</table></div>\n";
    if (lines.empty()) out += "<p>None: the sun does not pass behind these satellites.</p>\n";
    return out + "<p>For a 0.6 m dish at 12 GHz: the sun drowns the signal for these minutes each day.</p>\n";
}

std::string foot(const SiteReport& report) {
    const SitePosition& p = report.site->position;
    return "<div class=\"foot\">" + qr_code_svg(geo_uri(p.latitude.degrees, p.longitude.degrees), QR_SIZE_MM) +
           "<div><p>Scan the code to open the site on a map (" +
           xml_escaped(geo_uri(p.latitude.degrees, p.longitude.degrees)) +
           ").</p>\n<p>Accuracy: " +
           (report.model == EarthModel::Wgs84
                ? std::string("look angles on the WGS84 ellipsoid, within 0.001\u00b0 of an independent computation")
                : std::string("look angles by the 1994 spherical rules, within 0.05\u00b0 of WGS84 from 10 to 80\u00b0 up")) +
           "; the declination " +
           (report.declination_from_model
                ? std::string("from the World Magnetic Model 2025, itself good to about 0.4\u00b0 away from the poles")
                : std::string("as given")) +
           ".</p>\n<p>Conventions: true azimuths from geographic north, compass azimuths from magnetic north (true "
           "minus the declination); skew seen " + skew_view_words(report) + ", acw anticlockwise, cw "
           "clockwise.</p></div></div>\n";
}

}  // namespace

std::string site_page(const SiteReport& report, const PageSettings& page) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           xml_escaped(site_name(report)) + " \u2014 dish report</title>\n" + style(page.paper) + "</head>\n<body>\n" +
           heading(report, page) + satellite_table(report, page) + chart(report, page) + outages(page) +
           foot(report) + "</body>\n</html>\n";
}

}  // namespace veldaro::aim
