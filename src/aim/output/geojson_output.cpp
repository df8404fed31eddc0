#include "aim/output/geojson_output.hpp"

#include <cmath>

#include "aim/output/display_words.hpp"
#include "aim/output/json_output.hpp"
#include "aim/output/sight_line.hpp"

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

// The line from the site to the far end, cut in two at the 180th meridian
// where it crosses it (RFC 7946 3.1.9: a map would draw it the long way
// round), the cut's latitude on the straight line in degrees of the
// coordinates, as GeoJSON draws it.
nlohmann::ordered_json sight_geometry(const SitePosition& site, const SightEnd& end) {
    double from = std::remainder(site.longitude.degrees, 360.0);
    const double step = std::remainder(end.longitude_deg - from, 360.0);  // the short way
    if (std::fabs(from) == 180) from = step > 0 ? -180 : 180;  // a site on the meridian: its side of the line
    const double to = from + step;
    const nlohmann::ordered_json near = position(site.latitude.degrees, from);
    if (std::fabs(to) <= 180) {
        return {{"type", "LineString"}, {"coordinates", {near, position(end.latitude_deg, to)}}};
    }
    const double meridian = to > 0 ? 180 : -180;
    const nlohmann::ordered_json far = position(end.latitude_deg, to - 2 * meridian);
    const double cut = site.latitude.degrees +
                       (meridian - from) / (to - from) * (end.latitude_deg - site.latitude.degrees);
    const auto at_cut = [cut](double longitude) {
        return nlohmann::ordered_json{longitude, json_rounded(cut, COORDINATE_DECIMALS)};
    };
    return {{"type", "MultiLineString"},
            {"coordinates", {{near, at_cut(meridian)}, {at_cut(-meridian), far}}}};
}

// A satellite's line with its fields; below the horizon the feature
// without a geometry (RFC 7946 3.2), as no line of sight goes into the ground.
nlohmann::ordered_json satellite_feature(const ReportSettings& settings, const SitePointing& pointing,
                                         const SatelliteResult& r, nlohmann::ordered_json properties) {
    properties["state"] = state_words(r.state);
    const std::optional<SightEnd> end = sight_line(settings, pointing, r);
    if (!end) return feature(nullptr, std::move(properties));
    properties["sight_length_m"] = settings.sight_length_m;
    properties["rise_m"] = json_rounded(end->rise_m, 3);
    return feature(sight_geometry(pointing.site->position, *end), std::move(properties));
}

// The json output's document of the site, taken apart into features, so
// that the properties are the fields of the other outputs, name for name.
std::vector<nlohmann::ordered_json> features_of(const ReportSettings& settings, const SitePointing& pointing) {
    std::string text;
    append_json_document(text, settings, pointing, -1);
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    const SitePosition& p = pointing.site->position;
    const nlohmann::ordered_json site_point = position(p.latitude.degrees, p.longitude.degrees);
    std::vector<nlohmann::ordered_json> features;
    nlohmann::ordered_json site = doc["site"];
    site["kind"] = "site";
    features.push_back(feature({{"type", "Point"}, {"coordinates", site_point}}, site));
    for (std::size_t i = 0; i < pointing.satellites.size(); ++i) {
        nlohmann::ordered_json properties = {{"kind", "line_of_sight"}, {"site", doc["site"]["name"]}};
        properties.update(doc["satellites"][i]);
        features.push_back(satellite_feature(settings, pointing, pointing.satellites[i], std::move(properties)));
    }
    return features;
}

}  // namespace

void append_geojson_collection(std::string& out, const ReportSettings& settings, const SitePointing& pointing) {
    const nlohmann::ordered_json collection = {{"type", "FeatureCollection"},
                                               {"features", features_of(settings, pointing)}};
    out += collection.dump(2);
    out += '\n';
}

void append_geojson_sequence(std::string& out, const ReportSettings& settings, const SitePointing& pointing) {
    for (const nlohmann::ordered_json& f : features_of(settings, pointing)) {
        out += '\x1e';
        out += f.dump();
        out += '\n';
    }
}

}  // namespace veldaro::aim
