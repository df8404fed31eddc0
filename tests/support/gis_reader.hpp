// A KML or GeoJSON file as GDAL reads it (ogrinfo, gdal-bin): the driver
// that opened it, its layers with their geometry type and feature count,
// and each feature's fields and geometry, as a GIS program would see them.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace veldaro::testing {

struct GisFeature {
    std::map<std::string, std::string> fields;  // name to value, as ogrinfo writes it
    std::string
        geometry;  // ISO WKT, x (longitude) before y: "LINESTRING Z (-0.0015 51.4778 0,...)"
};

struct GisLayer {
    std::string name;
    std::string geometry;  // the layer's type: "Point", "Line String", "Unknown (any)"...
    int feature_count = -1;
    std::vector<GisFeature> features;
};

struct GisFile {
    std::string driver;  // "GeoJSON", "GeoJSONSeq", "LIBKML"...
    std::vector<GisLayer> layers;
};

// Every layer and feature of the file, read only; throws when GDAL cannot
// open it.
GisFile read_with_ogr(const std::filesystem::path& file);

}  // namespace veldaro::testing
