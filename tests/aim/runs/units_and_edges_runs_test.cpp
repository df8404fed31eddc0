// Heights and distances in feet on the way in and out, and the output's
// edges: an azimuth written from 0 to below 360, the csv's delay, the json's
// decimals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/column_names.hpp"
#include "aim/core/number_text.hpp"
#include "aim/output/rounded_angles.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
namespace columns = veldaro::aim::testing::columns;

const std::vector<std::string> ALBUQUERQUE = {"--site", "35.0833,-106.6167", "--sat", "101W", "--declination", "0"};

// The international foot is 0.3048 m: 5250 ft is 1600.2 m, 65 ft 19.812 m.
TEST(UnitsRuns, FeetInAreTheSameAsTheirMetres) {
    const auto json_of = [](const std::vector<std::string>& more) {
        return nlohmann::json::parse(aim(with(ALBUQUERQUE, with(more, {"--format", "json"}))).out);
    };
    const auto feet = json_of({"--height", "5250ft", "--obstacle", "65ft"});
    const auto metres = json_of({"--height", "1600.2", "--obstacle", "19.812"});
    EXPECT_EQ(feet["site"]["height_m"], 1600.2);
    EXPECT_EQ(feet["satellites"], metres["satellites"]);
    EXPECT_EQ(json_of({"--height", "1600m"})["site"]["height_m"], 1600.0);
}

TEST(UnitsRuns, ImperialOutputNamesItsFeet) {
    const ProgramRun csv =
        aim(with(ALBUQUERQUE, {"--height", "1600.2", "--units", "imperial", "--obstacle", "19.812", "--format", "csv"}));
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    const std::vector<std::string> lines = lines_of(csv.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], columns::csv_heading("ft", {"max_obstacle"}));
    EXPECT_EQ(lines[1].substr(0, 35), ",35.083300,-106.616700,5250.0,0.00,");
    const auto json = nlohmann::json::parse(
        aim(with(ALBUQUERQUE, {"--height", "1600.2", "--units", "imperial", "--format", "json"})).out);
    EXPECT_EQ(json["site"]["height_ft"], 5250.0);
    EXPECT_FALSE(json["site"].contains("height_m"));
    const ProgramRun table = aim(with(ALBUQUERQUE, {"--height", "1600.2", "--units", "imperial"}));
    EXPECT_NE(table.out.find("Height        5250 ft above the ellipsoid\n"), std::string::npos) << table.out;
}

// From 33.9 S, 151.2 E a satellite a ten-millionth of a degree west of the
// site's meridian stands due north, a hair west: 359.99999... rounds to
// 360 at every precision written, and is written 0.
TEST(EdgesRuns, AnAzimuthThatRoundsTo360IsWritten0) {
    const std::vector<std::string> sydney = {"--site", "-33.9,151.2", "--declination", "0", "--sat", "151.1999999E"};
    const std::vector<std::string> csv = lines_of(aim(with(sydney, {"--format", "csv"})).out);
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_NE(csv[1].find(",151.20,0.00,50.62,0.00,"), std::string::npos) << csv[1];
    const auto json = nlohmann::json::parse(aim(with(sydney, {"--format", "json"})).out);
    EXPECT_EQ(json["satellites"][0]["azimuth"].dump(), "0.0");
    EXPECT_EQ(json["satellites"][0]["magnetic_azimuth"].dump(), "0.0");
    EXPECT_NE(aim(sydney).out.find("151.2E     0.0  50.6      0.0"), std::string::npos);
}

// The skew's range is above -90 to 90: -90 and 90 are the same polarisation.
TEST(EdgesRuns, ASkewThatRoundsToMinus90IsWritten90) {
    const struct {
        double skew;
        int decimals;
        double written;
    } cases[] = {{-89.996, 2, 90}, {-89.95, 1, 90}, {-89.994, 2, -89.99}, {89.996, 2, 90}, {-0.001, 2, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(skew_rounded(c.skew, c.decimals), c.written) << c.skew;
        // The csv's way: the value kept for its writer to round, but at the edges.
        EXPECT_EQ(format_fixed(skew_to_write(c.skew, c.decimals), c.decimals), format_fixed(c.written, c.decimals))
            << c.skew;
    }
    EXPECT_EQ(azimuth_to_write(359.996, 2), 0.0);
    EXPECT_EQ(azimuth_to_write(359.994, 2), 359.994);
    EXPECT_EQ(azimuth_to_write(359.96, 1), 0.0);
}

// pymap3d (tests/aim/data/pymap3d_pointing.py) puts 101 W 37145.8 km from
// Albuquerque at 1600 m: 123.905 ms at the speed of light.
TEST(EdgesRuns, TheCsvCarriesTheDelayAndJsonTheFinerDecimals) {
    const std::vector<std::string> site = {"--site", "35.0833,-106.6167", "--height", "1600", "--sat", "101W",
                                           "--declination", "2"};
    const std::vector<std::string> csv = lines_of(aim(with(site, {"--format", "csv"})).out);
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_EQ(csv[0].substr(csv[0].size() - 9), ",delay_ms");
    EXPECT_EQ(csv[1].substr(csv[1].size() - 8), ",123.905");
    const auto json = nlohmann::json::parse(aim(with(site, {"--format", "json"})).out)["satellites"][0];
    EXPECT_NEAR(json["azimuth"].get<double>(), 170.283, 0.0005);
    for (const char* key : {"azimuth", "elevation", "magnetic_azimuth", "skew"}) {
        const std::string text = json[key].dump();
        EXPECT_EQ(text.size() - text.find('.') - 1, 6u) << key << " " << text;
    }
    const std::string range = json["range_km"].dump();
    EXPECT_EQ(range.size() - range.find('.') - 1, 6u) << range;  // to the millimetre
}

}  // namespace
}  // namespace veldaro::aim
