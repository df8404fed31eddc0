#include "aim/output/outage_output.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "aim/input/name_text.hpp"
#include "aim/input/number_format.hpp"
#include "aim/output/columns.hpp"
#include "aim/output/csv_output.hpp"
#include "aim/output/json_output.hpp"
#include "aim/output/name_safety.hpp"
#include "aim/output/site_lines.hpp"

namespace veldaro::aim {

namespace {

double minutes(const SunOutage& o) { return (o.end_s - o.start_s) / 60; }

void append_csv(std::string& out, const std::vector<SatelliteOutages>& found) {
    out += "satellite,date,start_utc,peak_utc,end_utc,minutes,min_separation\n";
    for (const SatelliteOutages& s : found) {
        for (const SunOutage& o : s.outages) {
            append_csv_field(out, csv_name(s.satellite->satellite->label));
            out += ',' + utc_date(o.peak_s) + ',' + utc_time(o.start_s) + ',' +
                   utc_time(o.peak_s) + ',' + utc_time(o.end_s) + ',';
            append_fixed(out, minutes(o), 1);
            out += ',';
            append_fixed(out, o.min_separation_deg, 2);
            out += '\n';
        }
    }
}

void append_json(std::string& out, const SiteReport& report, const OutageRequest& request,
                 const std::vector<SatelliteOutages>& found) {
    nlohmann::ordered_json doc;
    doc["site"] = site_json(*report.site);
    doc["sun_outage"] = {
        {"year", request.year},
        {"dish_m", request.dish_m},
        {"frequency_ghz", request.frequency_ghz},
        {"threshold", json_rounded(outage_threshold_deg(request.dish_m, request.frequency_ghz), 3)},
    };
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SatelliteOutages& s : found) {
        for (const SunOutage& o : s.outages) {
            list.push_back({{"satellite", s.satellite->satellite->label},
                            {"date", utc_date(o.peak_s)},
                            {"start_utc", utc_time(o.start_s)},
                            {"peak_utc", utc_time(o.peak_s)},
                            {"end_utc", utc_time(o.end_s)},
                            {"minutes", json_rounded(minutes(o), 1)},
                            {"min_separation", json_rounded(o.min_separation_deg, 2)}});
        }
    }
    doc["outages"] = std::move(list);
    out += doc.dump(2);
    out += '\n';
}

void append_table(std::string& out, const SiteReport& report, const OutageRequest& request,
                  const std::vector<SatelliteOutages>& found) {
    append_site_lines(out, *report.site);
    out += "Sun outages   " + std::to_string(request.year) + ", " + format_fixed(request.dish_m, 2) + " m dish at " +
           format_fixed(request.frequency_ghz, 2) + " GHz: the sun within " +
           format_fixed(outage_threshold_deg(request.dish_m, request.frequency_ghz), 2) +
           " deg of the satellite; times UTC\n\n";
    std::size_t name_width = 9;
    for (const SatelliteOutages& s : found) name_width = std::max(name_width, text_width(shown_name(s.satellite->satellite->label)));
    pad_right(out, "Satellite", name_width + 2);
    out += "Date        Start     Peak      End       Minutes  Closest deg\n";
    for (const SatelliteOutages& s : found) {
        for (const SunOutage& o : s.outages) {
            pad_right(out, shown_name(s.satellite->satellite->label), name_width + 2);
            out += utc_date(o.peak_s) + "  " + utc_time(o.start_s) + "  " + utc_time(o.peak_s) + "  " +
                   utc_time(o.end_s);
            const std::string m = format_fixed(minutes(o), 1);
            const std::string sep = format_fixed(o.min_separation_deg, 2);
            out += std::string(9 - std::min<std::size_t>(m.size(), 8), ' ') + m;
            out += std::string(13 - std::min<std::size_t>(sep.size(), 12), ' ') + sep + '\n';
        }
    }
}

}  // namespace

void append_outage_output(std::string& out, const SiteReport& report, const OutageRequest& request,
                          const std::vector<SatelliteOutages>& found, OutputFormat format) {
    switch (format) {
    case OutputFormat::Csv: append_csv(out, found); break;
    case OutputFormat::Json: append_json(out, report, request, found); break;
    case OutputFormat::Table: append_table(out, report, request, found); break;
    // The options refuse a map's format for the sun outages, which are times, not places.
    case OutputFormat::GeoJson:
    case OutputFormat::GeoJsonSeq: throw std::logic_error("the sun outages have no GeoJSON form");
    }
}

}  // namespace veldaro::aim
