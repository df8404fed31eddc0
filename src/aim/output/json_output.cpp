#include "aim/output/json_output.hpp"

#include <cmath>

#include "aim/input/name_text.hpp"
#include "aim/output/installer_output.hpp"
#include "aim/output/kept_columns.hpp"
#include "aim/report/obstructions.hpp"

namespace veldaro::aim {

namespace {

nlohmann::json optional_number(const std::optional<double>& value, int decimals) {
    return value ? nlohmann::json(json_rounded(*value, decimals)) : nlohmann::json(nullptr);
}

}  // namespace

double json_rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0 ? 0.0 : r;
}

nlohmann::ordered_json site_json(const SiteInput& site) {
    return {
        {"name", name_as_utf8(site.name)},
        {"latitude", json_rounded(site.position.latitude.degrees, 6)},
        {"longitude", json_rounded(site.position.longitude.degrees, 6)},
        {"height_m", json_rounded(site.height_m, 1)},
    };
}

void append_json_document(std::string& out, const SiteReport& report, int indent) {
    nlohmann::ordered_json doc;
    add_kept_json(doc, report.site->kept);
    doc["site"] = site_json(*report.site);
    doc["site"]["declination"] = json_rounded(report.declination_deg, 2);
    doc["site"]["declination_source"] = report.declination_from_model ? "WMM2025" : "given";
    doc["site"]["model"] = report.model == EarthModel::Wgs84 ? "wgs84" : "sphere";
    doc["site"]["min_elevation"] = report.min_elevation_deg;
    if (report.declination_from_model) doc["site"]["date"] = json_rounded(report.year, 4);
    if (report.obstructions && report.obstructions->obstacle_distance_m) {
        doc["site"]["obstacle_distance_m"] = *report.obstructions->obstacle_distance_m;
    }
    if (report.obstructions && report.obstructions->obstacle_height_m) {
        doc["site"]["obstacle_height_m"] = *report.obstructions->obstacle_height_m;
    }
    add_installer_site_json(doc["site"], report);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SatelliteResult& r : report.satellites) {
        list.push_back({
            {"satellite", r.satellite->label},
            {"sat_longitude", json_rounded(r.longitude_east, 2)},
            {"azimuth", json_rounded(r.azimuth_deg, 2)},
            {"elevation", json_rounded(r.elevation_deg, 2)},
            {"magnetic_azimuth", json_rounded(r.magnetic_azimuth_deg, 2)},
            {"skew", optional_number(r.skew_deg, 2)},
            {"range_km", optional_number(r.range_km, 1)},
            {"delay_ms", optional_number(r.delay_ms, 3)},
            {"visible", r.visible},
            {"clearance", optional_number(r.clearance_deg, 2)},
        });
        const Obstructions* o = report.obstructions;
        if (o && o->obstacle_distance_m) list.back()["max_obstacle_m"] = optional_number(r.max_obstacle_m, 1);
        if (o && o->obstacle_height_m) {
            list.back()["min_obstacle_distance_m"] = optional_number(r.min_obstacle_distance_m, 1);
        }
        add_installer_json(list.back(), report, r);
    }
    doc["satellites"] = std::move(list);
    out += doc.dump(indent);
    out += '\n';
}

}  // namespace veldaro::aim
