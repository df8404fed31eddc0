// Spreadsheets and GIS files of customers read directly, through the real
// binary: .xlsx and .ods sheets and GeoPackage and shapefile layers of
// points, each made at test time by GDAL's own ogr2ogr (gdal-bin) from a
// small csv, as an office's or a GIS's export (and a dBASE table). Each row's numbers are
// those of the same site typed with --site, a path through the program
// that reads no file; a layer in another coordinate system is reprojected
// to the same latitude and longitude.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/csv_rows.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"
#include "support/real_tool.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::csv_rows;
using veldaro::aim::testing::SOURCE;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::run_tool_ok;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

struct Customer {
    std::string id, name, latitude, longitude, height;
};

// Berlin, Munich and Albuquerque (a west longitude).
const std::vector<Customer> CUSTOMERS = {{"K-1", "M\u00fcller", "52.52", "13.405", "34"},
                                         {"K-2", "Caf\u00e9", "48.1374", "11.5755", "519.5"},
                                         {"K-3", "Sandia", "35.0844", "-106.6504", "1619"}};
const std::vector<Customer> OTHERS = {{"O-1", "Oslo", "59.9139", "10.7522", "23"}};

std::string csv_of(const std::vector<Customer>& customers) {
    std::string text = "id,name,lat,lon,height_m\n";
    for (const Customer& c : customers) text += c.id + "," + c.name + "," + c.latitude + "," + c.longitude + "," + c.height + "\n";
    return text;
}

const std::vector<std::string> COMMON = {"--sat", "19.2E", "--declination", "0", "--format", "csv"};

class SheetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        write_file(dir.path() / "customers.csv", csv_of(CUSTOMERS));
        write_file(dir.path() / "others.csv", csv_of(OTHERS));
    }

    // ogr2ogr's arguments, then the source; numbers typed as the csv shows them.
    void ogr2ogr(const std::vector<std::string>& args, const std::string& source) const {
        run_tool_ok("ogr2ogr", "gdal-bin", with(with(args, {"-oo", "AUTODETECT_TYPE=YES"}), {source}), dir.path());
    }
    // A layer of the customers' points, in WGS84 unless `crs` says otherwise.
    void points(const std::string& out, const std::vector<std::string>& crs = {"-a_srs", "EPSG:4326"}) const {
        const std::string format = out.ends_with(".shp") ? "ESRI Shapefile" : "GPKG";
        ogr2ogr(with({"-f", format, out, "-oo", "X_POSSIBLE_NAMES=lon", "-oo", "Y_POSSIBLE_NAMES=lat", "-nln",
                      std::filesystem::path(out).stem().string()},
                     crs),
                "customers.csv");
    }

    ProgramRun sites(const std::string& file, const std::vector<std::string>& args = {}) const {
        return aim(with(with({"--sites", file, "--keep", "id"}, args), COMMON), dir.path());
    }

    // Each row as the same site typed with --site gives it.
    static void expect_rows_of(const ProgramRun& run, const std::vector<Customer>& customers) {
        ASSERT_EQ(run.exit_status, 0) << run.err;
        const auto rows = csv_rows(run.out);
        ASSERT_EQ(rows.size(), customers.size()) << run.out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Customer& c = customers[i];
            SCOPED_TRACE(c.id);
            const ProgramRun one = aim(with({"--site", c.latitude + "," + c.longitude, "--height", c.height, "--name", c.name}, COMMON));
            ASSERT_EQ(one.exit_status, 0) << one.err;
            std::map<std::string, std::string> row = rows[i];
            EXPECT_EQ(row.at("id"), c.id);
            row.erase("id");
            EXPECT_EQ(row, csv_rows(one.out).at(0));
        }
    }

    TempDirectory dir;
};

TEST_F(SheetFiles, EachFormatsRowsAreTheSitesTheyName) {
    ogr2ogr({"-f", "XLSX", "customers.xlsx", "-nln", "Kunden"}, "customers.csv");
    ogr2ogr({"-f", "XLSX", "-update", "customers.xlsx", "-nln", "Andere"}, "others.csv");
    ogr2ogr({"-f", "ODS", "customers.ods"}, "customers.csv");
    points("customers.gpkg");
    points("mercator.gpkg", {"-s_srs", "EPSG:4326", "-t_srs", "EPSG:3857"});  // metres east and north: reprojected back
    points("customers.shp");
    ogr2ogr({"-f", "ESRI Shapefile", "table.dbf"}, "customers.csv");  // a dBASE table: no geometry, lat and lon fields
    struct Case {
        std::string file;
        std::vector<std::string> args;
        const std::vector<Customer>* customers;
    };
    const std::vector<Case> cases = {
        {"customers.xlsx", {}, &CUSTOMERS},
        {"customers.xlsx", {"--sheet", "Andere"}, &OTHERS},
        {"customers.ods", {}, &CUSTOMERS},
        {"customers.gpkg", {}, &CUSTOMERS},
        {"mercator.gpkg", {}, &CUSTOMERS},
        {"customers.shp", {}, &CUSTOMERS},
        {"table.dbf", {}, &CUSTOMERS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.args.empty() ? "" : " " + c.args[1]));
        expect_rows_of(sites(c.file, c.args), *c.customers);
    }
}

// Berlin out of the Web Mercator layer, against pymap3d's look angles
// (tests/aim/data/pymap3d_pointing.py, run here) for 52.52 N 13.405 E,
// 34 m: within half a unit of the printed digit.
TEST_F(SheetFiles, AReprojectedPointLooksAsPymap3dSays) {
    points("mercator.gpkg", {"-s_srs", "EPSG:4326", "-t_srs", "EPSG:3857"});
    const ProgramRun run = sites("mercator.gpkg");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto row = csv_rows(run.out).at(0);
    const std::string script = "from pymap3d_pointing import pointing; print(*pointing(52.52, 13.405, 34, 19.2))";
    const ProgramRun python =
        veldaro::testing::run_program(VELDARO_DEBIAN_PYTHON3, {"-B", "-c", script}, SOURCE / "tests/aim/data");
    ASSERT_EQ(python.exit_status, 0) << python.err;
    std::istringstream said(python.out);
    double azimuth = 0;
    double elevation = 0;
    double skew = 0;
    said >> azimuth >> elevation >> skew;
    EXPECT_NEAR(std::stod(row.at("azimuth")), azimuth, 0.005);
    EXPECT_NEAR(std::stod(row.at("elevation")), elevation, 0.005);
    EXPECT_NEAR(std::stod(row.at("skew")), skew, 0.005);
}

// A layer's point is the site: its lat and lon fields pass through as kept columns.
TEST_F(SheetFiles, ALayersFieldsAreKeptAsTheFileHasThem) {
    points("customers.gpkg");
    const ProgramRun run = aim(with({"--sites", "customers.gpkg", "--keep", "id,name,lon"}, COMMON), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto rows = csv_rows(run.out);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[2].at("name"), "Sandia");
    EXPECT_EQ(rows[2].at("lon"), "-106.6504");
    EXPECT_EQ(rows[2].at("longitude"), "-106.650400");
}

TEST_F(SheetFiles, WhatIsNoFileOfSitesIsRefusedSayingWhy) {
    ogr2ogr({"-f", "XLSX", "customers.xlsx", "-nln", "Kunden"}, "customers.csv");
    ogr2ogr({"-f", "XLSX", "-update", "customers.xlsx", "-nln", "Andere"}, "others.csv");
    write_file(dir.path() / "roads.csv", "id,WKT\nR-1,\"LINESTRING (13 52,14 53)\"\n");
    ogr2ogr({"-f", "GPKG", "roads.gpkg", "-a_srs", "EPSG:4326", "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-nlt", "LINESTRING"},
            "roads.csv");
    points("nowhere.shp");
    std::filesystem::remove(dir.path() / "nowhere.prj");
    write_file(dir.path() / "broken.xlsx", "id,lat,lon\n");
    struct Case {
        std::string file;
        std::vector<std::string> args;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"customers.xlsx", {"--sheet", "Kunden2"}, "customers.xlsx: no sheet 'Kunden2'; its sheets are 'Kunden', 'Andere'"},
        {"roads.gpkg", {}, "roads.gpkg:roads: the layer holds Line String geometries; a file of sites holds points"},
        {"nowhere.shp", {}, "nowhere.shp:nowhere: the layer has no coordinate system, so its points are no latitude "
                            "and longitude: give it one, as ogr2ogr -a_srs EPSG:4326 does"},
        {"customers.csv", {"--sheet", "Kunden"}, "--sheet: customers.csv is read as a csv, which has no sheets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ProgramRun run = sites(c.file, c.args);
        EXPECT_NE(run.exit_status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
    const ProgramRun broken = sites("broken.xlsx");
    EXPECT_EQ(broken.exit_status, 1);
    EXPECT_TRUE(broken.err.starts_with("veldaro-aim: broken.xlsx: not read as a spreadsheet or a GIS file: ")) << broken.err;
}

// A feature of a layer of mixed geometries that is no point is a bad row, named as a sheet shows it.
TEST_F(SheetFiles, AFeatureThatIsNoPointIsABadRow) {
    write_file(dir.path() / "mixed.csv", "id,WKT\nK-1,POINT (13.405 52.52)\nK-2,\"LINESTRING (13 52,14 53)\"\n");
    ogr2ogr({"-f", "GPKG", "mixed.gpkg", "-a_srs", "EPSG:4326", "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-nlt", "GEOMETRY"},
            "mixed.csv");
    const ProgramRun run = sites("mixed.gpkg", {"--keep-going"});
    EXPECT_EQ(run.exit_status, 1);
    const auto rows = csv_rows(run.out);
    ASSERT_EQ(rows.size(), 1U) << run.out;
    EXPECT_EQ(rows[0].at("id"), "K-1");
    EXPECT_EQ(run.err, "veldaro-aim: mixed.gpkg:mixed:row 3 (K-2): a Line String, not a point\n"
                       "veldaro-aim: mixed.gpkg:mixed: 1 row skipped for the errors above\n");
}

// A point's Z has no unit or datum the program can be sure of, so it is not
// read; the run says so rather than putting the site at 0 m without a word.
TEST_F(SheetFiles, PointsWithHeightsSayTheirHeightsAreNotRead) {
    write_file(dir.path() / "tall.csv", "id,WKT\nK-1,POINT Z (13.405 52.52 34)\n");
    ogr2ogr({"-f", "GPKG", "tall.gpkg", "-a_srs", "EPSG:4326", "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-nlt", "POINTZ"},
            "tall.csv");
    const ProgramRun run = sites("tall.gpkg");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "veldaro-aim: tall.gpkg:tall: the points' heights (Z) are not read; a height column gives "
                       "each site's, else it is 0 m\n");
    ASSERT_EQ(csv_rows(run.out).size(), 1U);
    EXPECT_EQ(csv_rows(run.out)[0].at("height_m"), "0.0");
    // Flat points say nothing.
    points("flat.gpkg");
    EXPECT_EQ(sites("flat.gpkg").err, "");
}

}  // namespace
}  // namespace veldaro::aim
