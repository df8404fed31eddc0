// The table for a person at a terminal: 80 columns at most, headings with
// their units, a satellite out of reach keeping its numbers beside its
// state, and one line where there is nothing to show.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/core/name_text.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

const std::vector<std::string> GREENWICH = {"--site", "51.4779,-0.0015", "--declination", "0", "--list",
                                            SHIPPED_LIST};

// Counted for the forms a terminal is not needed for (eighty_columns_runs_test
// has the terminal).
TEST(TableRuns, EveryVariantStaysWithin80Columns) {
    TempDirectory dir;
    write_file(dir.path() / "sky.csv", "0,5\n90,30\n180,12\n270,30\n");
    const std::vector<std::vector<std::string>> variants = {
        {}, {"--horizon", "sky.csv"}, {"--units", "imperial", "--height", "20000ft"}, {"--model", "sphere"},
        {"--sort", "elevation", "--min-elevation", "-90"}};
    for (const std::vector<std::string>& more : variants) {
        const ProgramRun run = aim(with(GREENWICH, more), dir.path());
        ASSERT_EQ(run.exit_status, 0) << run.err;
        for (const std::string& line : lines_of(run.out)) EXPECT_LE(text_width(line), 80u) << line;
    }
}

TEST(TableRuns, TheHeadingsSayTrueCompassAndTheUnits) {
    const ProgramRun run = aim(with(GREENWICH, {"--sat", "28.2E"}));
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 10u) << run.out;
    EXPECT_EQ(lines[4], "Skew          seen from behind the dish, looking at the satellite");
    EXPECT_EQ(lines[7], "Satellite  Orbit    True  Elev  Compass      Skew  State");
    EXPECT_EQ(lines[8], "                  az deg   deg   az deg       deg");
    EXPECT_EQ(lines[9], "ASTRA 2F   28.2E   145.6  25.5    145.6  20.8 acw  ok");
    const ProgramRun wide = aim(with(GREENWICH, {"--sat", "28.2E", "--wide"}));
    EXPECT_EQ(lines_of(wide.out)[7], "Satellite  Orbit    True  Elev  Compass      Skew  State    Range   Delay");
    EXPECT_EQ(lines_of(wide.out)[8], "                  az deg   deg   az deg       deg              km      ms");
}

// A flat skyline at 89 degrees blocks 101 W (elevation 48.8) by 40.2; 30 W
// stands 2.7 degrees up from 35 N 106 W, under the 10 of the minimum, and
// 19.2 E under the horizon. Each keeps its azimuth and elevation.
TEST(TableRuns, ASatelliteOutOfReachKeepsItsNumbersAndSaysItsState) {
    TempDirectory dir;
    write_file(dir.path() / "flat89.csv", "0,89\n180,89\n");
    const ProgramRun blocked = aim({"--site", "35.0833,-106.6167", "--height", "1600", "--sat", "101W",
                                    "--declination", "0", "--horizon", "flat89.csv"},
                                   dir.path());
    EXPECT_NE(blocked.out.find("101.0W   170.3  48.8    170.3  8.0 acw  blocked 40.2 deg\n"), std::string::npos)
        << blocked.out;
    const ProgramRun low = aim({"--site", "35,-106", "--declination", "0", "--sat", "30W", "--sat", "19.2E"});
    EXPECT_NE(low.out.find("30.0W    98.1    2.7     98.1  54.5 acw  low\n"), std::string::npos) << low.out;
    EXPECT_NE(low.out.find("19.2E    67.9  -35.3     67.9  49.6 acw  below horizon\n"), std::string::npos) << low.out;
}

TEST(TableRuns, VisibleWithNothingLeftSaysSoInOneLine) {
    const ProgramRun run = aim({"--site", "35,-106", "--declination", "0", "--sat", "30W", "--sat", "19.2E",
                                "--visible"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    EXPECT_EQ(lines.back(), "None visible: 2 left out by --visible, none 10 deg up.");
    EXPECT_EQ(run.out.find("Satellite "), std::string::npos) << run.out;
}

// From 35 N 106 W: 101 W stands highest (49.0), then 139 W (36.4), 60 W
// (26.9); by azimuth 60 W (119.0) comes first, 139 W (228.6) last.
TEST(TableRuns, SortPutsTheSatellitesInTheOrderAsked) {
    const std::vector<std::string> args = {"--site", "35,-106", "--declination", "0", "--sat", "139W", "--sat",
                                           "60W", "--sat", "101W", "--format", "json"};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"list", {"139W", "60W", "101W"}}, {"azimuth", {"60W", "101W", "139W"}}, {"elevation", {"101W", "139W", "60W"}}};
    for (const auto& [order, names] : cases) {
        SCOPED_TRACE(order);
        const auto doc = nlohmann::json::parse(aim(with(args, {"--sort", order})).out);
        std::vector<std::string> got;
        for (const auto& s : doc["satellites"]) got.push_back(s["satellite"]);
        EXPECT_EQ(got, names);
    }
}

}  // namespace
}  // namespace veldaro::aim
