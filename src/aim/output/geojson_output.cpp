#include "aim/output/geojson_output.hpp"

#include <cmath>

#include "aim/output/json_output.hpp"
#include "aim/output/sight_line.hpp"
#include "aim/output/state_words.hpp"

namespace veldaro::aim {

namespace {

// 1e-9 degree is 0.1 mm on the ground: finer than the far end is worth.
constexpr int COORDINATE_DECIMALS = 9;

nlohmann::ordered_json position(double latitude_deg, double longitude_deg) {
    return {json_rounded(std::remainder(longitude_deg, 360.0), COORDINATE_DECIMALS),
            json_rounded(latitude_deg, COORDINATE_DECIMALS)};
}

nlohmann::ordered_json feature(nlohmann::ordered_json geometry, nlohmann::ordered_json properties) {
    return {{"type", "Feature"}, {"geometry", std::move(geometry)}, {"properties", std::move(properties)}};
}

// A satellite's line with its fields; below the horizon the feature
// without a geometry (RFC 7946 3.2), as no line of sight goes into the ground.
nlohmann::ordered_json satellite_feature(const SiteReport& report, const SatelliteResult& r,
                                         nlohmann::ordered_json properties, const nlohmann::ordered_json& site_point) {
    properties["state"] = state_words(r.state);
    const std::optional<SightEnd> end = sight_line(report, r);
    if (!end) return feature(nullptr, std::move(properties));
    properties["sight_length_m"] = report.sight_length_m;
    properties["rise_m"] = json_rounded(end->rise_m, 3);
    const nlohmann::ordered_json line = {site_point, position(end->latitude_deg, end->longitude_deg)};
    return feature({{"type", "LineString"}, {"coordinates", line}}, std::move(properties));
}

// The json output's document of the site, taken apart into features, so
// that the properties are the fields of the other outputs, name for name.
std::vector<nlohmann::ordered_json> features_of(const SiteReport& report) {
    std::string text;
    append_json_document(text, report, -1);
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    const SitePosition& p = report.site->position;
    const nlohmann::ordered_json site_point = position(p.latitude.degrees, p.longitude.degrees);
    std::vector<nlohmann::ordered_json> features;
    nlohmann::ordered_json site = doc["site"];
    site["kind"] = "site";
    features.push_back(feature({{"type", "Point"}, {"coordinates", site_point}}, site));
    for (std::size_t i = 0; i < report.satellites.size(); ++i) {
        nlohmann::ordered_json properties = {{"kind", "line_of_sight"}, {"site", doc["site"]["name"]}};
        properties.update(doc["satellites"][i]);
        features.push_back(satellite_feature(report, report.satellites[i], std::move(properties), site_point));
    }
    return features;
}

}  // namespace

void append_geojson_collection(std::string& out, const SiteReport& report) {
    const nlohmann::ordered_json collection = {{"type", "FeatureCollection"}, {"features", features_of(report)}};
    out += collection.dump(2);
    out += '\n';
}

void append_geojson_sequence(std::string& out, const SiteReport& report) {
    for (const nlohmann::ordered_json& f : features_of(report)) {
        out += '\x1e';
        out += f.dump();
        out += '\n';
    }
}

}  // namespace veldaro::aim
