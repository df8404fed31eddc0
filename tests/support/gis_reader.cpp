#include "support/gis_reader.hpp"

#include <sstream>
#include <stdexcept>

#include "support/real_tool.hpp"

namespace veldaro::testing {

namespace {

// The driver's name in ogrinfo's "using driver `GeoJSON' successful.".
std::string driver_name(const std::string& line) {
    const std::size_t open = line.find('`');
    const std::size_t close = line.find('\'', open);
    if (open == std::string::npos || close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

std::string after(const std::string& line, const std::string& prefix) {
    return line.substr(prefix.size());
}

// An indented line of a feature: "  name (Type) = value", or its geometry.
void read_feature_line(const std::string& line, GisFeature& feature) {
    const std::size_t equals = line.find(" = ");
    if (equals == std::string::npos) {
        feature.geometry = line.substr(2);
        return;
    }
    std::string name = line.substr(2, equals - 2);
    if (const std::size_t type = name.find(" ("); type != std::string::npos) name.resize(type);
    feature.fields[name] = line.substr(equals + 3);
}

}  // namespace

GisFile read_with_ogr(const std::filesystem::path& file) {
    const ProgramRun run = run_tool_ok(
        "ogrinfo", "gdal-bin", {"-ro", "-al", std::filesystem::absolute(file).string()}, "/");
    GisFile gis;
    GisFeature* feature = nullptr;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("using driver `") != std::string::npos) {
            gis.driver = driver_name(line);
        } else if (line.starts_with("Layer name: ")) {
            gis.layers.push_back({after(line, "Layer name: "), {}, -1, {}});
            feature = nullptr;
        } else if (gis.layers.empty()) {
            continue;
        } else if (line.starts_with("Geometry: ")) {
            gis.layers.back().geometry = after(line, "Geometry: ");
        } else if (line.starts_with("Feature Count: ")) {
            gis.layers.back().feature_count = std::stoi(after(line, "Feature Count: "));
        } else if (line.starts_with("OGRFeature(")) {
            feature = &gis.layers.back().features.emplace_back();
        } else if (feature != nullptr && line.starts_with("  ")) {
            read_feature_line(line, *feature);
        }
    }
    if (gis.driver.empty())
        throw std::runtime_error("ogrinfo named no driver: " + run.out + run.err);
    return gis;
}

}  // namespace veldaro::testing
