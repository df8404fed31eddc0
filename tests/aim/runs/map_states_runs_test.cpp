// The lines of sight for a map say what the table says: each satellite's
// state (ok, low, blocked, below horizon) and the table's order, in the KML
// read with pugixml and the GeoJSON read with nlohmann's json, both opened
// by GDAL's ogrinfo as a map program opens them; and no line of sight ends
// below the ground: a satellite below the horizon has a placemark or a
// feature without a line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"
#include "support/gis_reader.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

// A wall from 200 to 230 degrees, 30 high, on an otherwise low skyline.
const char* const SKYLINE = "0,2\n120,4\n199,4\n200,30\n230,30\n231,5\n300,3\n";

// A satellite as a map and the table name it: its slot ("30.0W") and state.
struct Shown {
    std::string slot, state;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) { return out << s.slot << " " << s.state; }

bool is_slot(const std::string& word) {
    return word.size() >= 4 && (word.back() == 'E' || word.back() == 'W') && word[word.size() - 3] == '.' &&
           word.find_first_not_of("0123456789.") == word.size() - 1;
}

// A table row: the slot, the elevation (the column after the true azimuth)
// and the state, the row's last words ("blocked 11.4 deg" is blocked).
struct TableRow {
    Shown shown;
    double elevation = 0;
};

std::vector<TableRow> table_rows(const std::string& table) {
    std::vector<TableRow> rows;
    for (const std::string& line : lines_of(table)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        std::size_t orbit = 0;
        while (orbit < words.size() && !is_slot(words[orbit])) ++orbit;
        if (orbit + 2 >= words.size()) continue;
        std::string state = line.ends_with("below horizon") ? "below horizon"
                            : line.ends_with(" deg")        ? "blocked"
                                                            : words.back();
        rows.push_back({{words[orbit], state}, std::stod(words[orbit + 2])});
    }
    return rows;
}

std::string slot_of(double east) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << std::fabs(east) << (east < 0 ? "W" : "E");
    return out.str();
}

// The heights of a KML line's points, relative to the ground.
std::vector<double> heights_of(const std::string& coordinates) {
    std::vector<double> heights;
    std::istringstream in(coordinates);
    for (std::string point; in >> point;) heights.push_back(std::stod(point.substr(point.rfind(',') + 1)));
    return heights;
}

// Each satellite placemark's slot (its name's last word) and state, after
// checking what its state asks of it: a line in its state's style rising
// from the ground, or, below the horizon, no line and a description saying so.
std::vector<Shown> kml_shown(const std::string& kml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(kml.c_str())) << kml;
    std::vector<Shown> shown;
    for (const pugi::xml_node p : doc.child("kml").child("Document").children("Placemark")) {
        if (p.child("Point")) continue;  // the site
        const std::string name = p.child_value("name");
        const std::string state =
            p.child("ExtendedData").find_child_by_attribute("Data", "name", "state").child_value("value");
        const std::string description = p.child_value("description");
        SCOPED_TRACE(name);
        const pugi::xml_node line = p.child("LineString");
        if (state == "below horizon") {
            EXPECT_FALSE(line);
            EXPECT_FALSE(p.child("styleUrl"));
            EXPECT_TRUE(description.ends_with("state below horizon, so no line of sight is drawn")) << description;
        } else {
            EXPECT_EQ(std::string(p.child_value("styleUrl")), "#" + state);
            EXPECT_TRUE(description.ends_with("; state " + state)) << description;
            EXPECT_EQ(std::string(line.child_value("altitudeMode")), "relativeToGround");
            const std::vector<double> heights = heights_of(line.child_value("coordinates"));
            EXPECT_EQ(heights.size(), 2u);
            for (const double h : heights) EXPECT_GE(h, 0);
        }
        shown.push_back({name.substr(name.rfind(' ') + 1), state});
    }
    return shown;
}

// The same of the GeoJSON's features: a line on the ground rising (rise_m)
// from the dish, or, below the horizon, no geometry.
std::vector<Shown> geojson_shown(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text);
    std::vector<Shown> shown;
    for (const nlohmann::json& f : doc.at("features")) {
        const nlohmann::json& p = f.at("properties");
        if (p.at("kind") == "site") continue;
        const std::string state = p.at("state");
        SCOPED_TRACE(p.at("satellite").get<std::string>());
        if (state == "below horizon") {
            EXPECT_TRUE(f.at("geometry").is_null());
            EXPECT_FALSE(p.contains("rise_m"));
        } else {
            EXPECT_EQ(f.at("geometry").at("type"), "LineString");
            EXPECT_GE(p.at("rise_m").get<double>(), 0);
        }
        shown.push_back({slot_of(p.at("sat_longitude").get<double>()), state});
    }
    return shown;
}

// ogrinfo's state field of each satellite's feature, in its order; a
// feature without a line has no geometry for GDAL either.
std::vector<std::string> ogr_states(const std::filesystem::path& file, const char* driver) {
    const veldaro::testing::GisFile gis = veldaro::testing::read_with_ogr(file);
    EXPECT_EQ(gis.driver, driver);
    std::vector<std::string> states;
    if (gis.layers.size() != 1) {
        ADD_FAILURE() << file << ": " << gis.layers.size() << " layers";
        return states;
    }
    const auto& features = gis.layers[0].features;
    EXPECT_EQ(gis.layers[0].feature_count, static_cast<int>(features.size()));
    for (std::size_t i = 1; i < features.size(); ++i) {
        const std::string& state = features[i].fields.at("state");
        EXPECT_EQ(features[i].geometry.empty(), state == "below horizon") << features[i].geometry;
        states.push_back(state);
    }
    return states;
}

std::vector<std::string> states_of(const std::vector<Shown>& shown) {
    std::vector<std::string> states;
    for (const Shown& s : shown) states.push_back(s.state);
    return states;
}

const std::vector<std::string> FIVE = {"--sat", "120E", "--sat", "19.2E", "--sat", "30W", "--sat", "50W", "--sat", "13E"};

// From Berlin (pymap3d, geostationary radius 42164170 m): 120E at azimuth
// 76.67, elevation -18.25 (below the horizon); 19.2E at 172.71, 29.74 and
// 13E at 180.51, 29.98 over the 4-degree skyline (ok); 30W at 230.03,
// 17.99, behind the wall of 30 there (blocked); 50W at 248.36, 7.20, over
// the skyline's 4.5 but under 10 degrees (low; ok from -25).
TEST(MapStatesRuns, TheKmlAndTheGeoJsonGiveTheTablesStatesInItsOrder) {
    struct Case {
        std::vector<std::string> arguments;
        double min_elevation;
        std::vector<Shown> expected;  // the table's rows; none: the shipped list's, not spelled out here
    };
    const std::vector<Shown> given_order = {
        {"120.0E", "below horizon"}, {"19.2E", "ok"}, {"30.0W", "blocked"}, {"50.0W", "low"}, {"13.0E", "ok"}};
    const Case cases[] = {
        {FIVE, 10, given_order},
        {with(FIVE, {"--sort", "azimuth"}), 10,
         {{"120.0E", "below horizon"}, {"19.2E", "ok"}, {"13.0E", "ok"}, {"30.0W", "blocked"}, {"50.0W", "low"}}},
        {with(FIVE, {"--sort", "elevation"}), 10,
         {{"13.0E", "ok"}, {"19.2E", "ok"}, {"30.0W", "blocked"}, {"50.0W", "low"}, {"120.0E", "below horizon"}}},
        {with(FIVE, {"--min-elevation", "-25"}), -25,
         {{"120.0E", "below horizon"}, {"19.2E", "ok"}, {"30.0W", "blocked"}, {"50.0W", "ok"}, {"13.0E", "ok"}}},
        {{"--list", SHIPPED_LIST}, 10, {}},
        {{"--list", SHIPPED_LIST, "--min-elevation", "-25", "--sort", "azimuth"}, -25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        TempDirectory dir;
        write_file(dir.path() / "skyline.csv", SKYLINE);
        const std::vector<std::string> site = {"--site", "52.52,13.405", "--declination", "3", "--horizon", "skyline.csv"};
        const ProgramRun table = aim(with(site, c.arguments), dir.path());
        const ProgramRun kml = aim(with(site, with(c.arguments, {"--kml", "sight.kml"})), dir.path());
        const ProgramRun geojson = aim(with(site, with(c.arguments, {"--format", "geojson"})), dir.path());
        ASSERT_EQ(table.exit_status + kml.exit_status + geojson.exit_status, 0) << table.err << kml.err << geojson.err;
        write_file(dir.path() / "sight.geojson", geojson.out);
        const std::vector<TableRow> rows = table_rows(table.out);
        std::vector<Shown> in_table, on_kml;
        const bool one_by_one = c.arguments.front() == "--sat";
        for (const TableRow& r : rows) {
            in_table.push_back(r.shown);
            // The KML's satellites: each --sat, else those at or above the minimum elevation.
            const bool above = r.elevation >= c.min_elevation && r.shown.state != "low";
            if (one_by_one || above) on_kml.push_back(r.shown);
        }
        if (!c.expected.empty()) {
            EXPECT_EQ(in_table, c.expected) << table.out;
        }
        const std::vector<Shown> from_kml = kml_shown(read_file(dir.path() / "sight.kml"));
        const std::vector<Shown> from_geojson = geojson_shown(geojson.out);
        EXPECT_EQ(from_kml, on_kml);
        EXPECT_EQ(from_geojson, in_table);
        EXPECT_EQ(ogr_states(dir.path() / "sight.kml", "LIBKML"), states_of(on_kml));
        EXPECT_EQ(ogr_states(dir.path() / "sight.geojson", "GeoJSON"), states_of(in_table));
    }
}

// The numbers of a WKT geometry as ogrinfo writes it, in order.
std::vector<double> numbers_in(const std::string& wkt) {
    std::vector<double> numbers;
    std::string text = wkt;
    for (char& c : text) {
        if (c == ',' || c == '(' || c == ')') c = ' ';
    }
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        if (word.find_first_of("0123456789") != std::string::npos) numbers.push_back(std::stod(word));
    }
    return numbers;
}

// A line of sight from just beside the 180th meridian to a satellite across
// it, eastwards and westwards: GDAL reads a MultiLineString cut at the
// meridian (RFC 7946 3.1.9), whose outer ends are the KML line's (which
// KML need not cut) and whose cut lies on the straight line between them,
// in degrees as GeoJSON draws lines, on both sides at one latitude.
TEST(MapStatesRuns, ALineOfSightAcrossThe180thMeridianIsCutThere) {
    struct Case {
        const char* site;
        const char* slot;
        double meridian;  // the side the site's part ends on
    };
    for (const Case& c : {Case{"10,179.9995", "177W", 180}, Case{"-20,-179.99995", "177E", -180}}) {
        SCOPED_TRACE(c.site);
        const TempDirectory dir;
        const std::vector<std::string> run = {"--site", c.site, "--declination", "0", "--sat", c.slot};
        const ProgramRun geojson = aim(with(run, {"--format", "geojson"}), dir.path());
        ASSERT_EQ(geojson.exit_status, 0) << geojson.err;
        write_file(dir.path() / "sight.geojson", geojson.out);
        ASSERT_EQ(aim(with(run, {"--kml", "sight.kml"}), dir.path()).exit_status, 0);
        const veldaro::testing::GisFile cut = veldaro::testing::read_with_ogr(dir.path() / "sight.geojson");
        const veldaro::testing::GisFile kml = veldaro::testing::read_with_ogr(dir.path() / "sight.kml");
        ASSERT_EQ(cut.layers.at(0).features.size(), 2u);
        const std::string& multi = cut.layers[0].features[1].geometry;
        EXPECT_TRUE(multi.starts_with("MULTILINESTRING ((")) << multi;
        const std::vector<double> parts = numbers_in(multi);  // near, cut | cut, far: x y each
        const std::vector<double> line = numbers_in(kml.layers.at(0).features.at(1).geometry);  // x y z each
        ASSERT_EQ(parts.size(), 8u) << multi;
        ASSERT_EQ(line.size(), 6u);
        EXPECT_DOUBLE_EQ(parts[0], line[0]);
        EXPECT_DOUBLE_EQ(parts[1], line[1]);
        EXPECT_EQ(parts[2], c.meridian);
        EXPECT_EQ(parts[4], -c.meridian);
        EXPECT_EQ(parts[3], parts[5]);
        EXPECT_NEAR(std::remainder(parts[6] - line[3], 360.0), 0, 1e-9);
        EXPECT_NEAR(parts[7], line[4], 1e-9);
        const double across = parts[6] + 2 * c.meridian;  // the far end on the site's side, unwrapped
        EXPECT_NEAR((parts[3] - parts[1]) * (across - parts[0]), (parts[7] - parts[1]) * (c.meridian - parts[0]), 1e-12);
    }
}

}  // namespace
}  // namespace veldaro::aim
