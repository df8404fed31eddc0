#include "aim/json_output.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "aim/name_text.hpp"
#include "aim/obstructions.hpp"

namespace veldaro::aim {

namespace {

double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0 ? 0.0 : r;  // no negative zero
}

nlohmann::json optional_number(const std::optional<double>& value, int decimals) {
    return value ? nlohmann::json(rounded(*value, decimals)) : nlohmann::json(nullptr);
}

}  // namespace

void append_json_document(std::string& out, const SiteReport& report, int indent) {
    const SiteInput& site = *report.site;
    nlohmann::ordered_json doc;
    doc["site"] = {
        {"name", name_as_utf8(site.name)},
        {"latitude", rounded(site.position.latitude.degrees, 6)},
        {"longitude", rounded(site.position.longitude.degrees, 6)},
        {"height_m", rounded(site.height_m, 1)},
        {"declination", rounded(report.declination_deg, 2)},
        {"declination_source", report.declination_from_model ? "WMM2025" : "given"},
        {"model", report.model == EarthModel::Wgs84 ? "wgs84" : "sphere"},
        {"min_elevation", report.min_elevation_deg},
    };
    if (report.declination_from_model) doc["site"]["date"] = rounded(report.year, 4);
    if (report.obstructions && report.obstructions->obstacle_distance_m) {
        doc["site"]["obstacle_distance_m"] = *report.obstructions->obstacle_distance_m;
    }
    if (report.obstructions && report.obstructions->obstacle_height_m) {
        doc["site"]["obstacle_height_m"] = *report.obstructions->obstacle_height_m;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SatelliteResult& r : report.satellites) {
        list.push_back({
            {"satellite", r.satellite->label},
            {"sat_longitude", rounded(r.longitude_east, 2)},
            {"azimuth", rounded(r.azimuth_deg, 2)},
            {"elevation", rounded(r.elevation_deg, 2)},
            {"magnetic_azimuth", rounded(r.magnetic_azimuth_deg, 2)},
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
    }
    doc["satellites"] = std::move(list);
    out += doc.dump(indent);
    out += '\n';
}

}  // namespace veldaro::aim
