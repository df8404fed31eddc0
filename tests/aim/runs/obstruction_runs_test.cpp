// Whole runs of veldaro-aim with a skyline measured at the site and with an
// obstacle in the satellites' direction.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
            fields.push_back(line.substr(start, comma - start));
        }
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

// The field before the delay, which every row ends with.
const std::string& before_delay(const std::vector<std::string>& row) { return row[row.size() - 2]; }

// pymap3d's pointing (tests/aim/data/pymap3d_pointing.py): from 33.9 S
// 151.2 E, 156 E stands at azimuth 8.569, elevation 50.281; from Albuquerque
// at 1600 m, 101 W at 170.283, 48.838 and 60 W at 118.482, 26.427.
const std::vector<std::string> SYDNEY = {"--site", "-33.9,151.2", "--sat", "156E", "--format", "csv"};
const std::vector<std::string> ALBUQUERQUE = {"--site", "35.0833,-106.6167", "--height", "1600", "--sat", "101W",
                                              "--sat", "60W", "--declination", "0", "--format", "csv"};

// The skyline across north, from 60 at 350 to 40 at 10 degrees, stands at
// 60 - 20 x 18.569 / 20 = 41.431 at 8.569: the clearance is 8.850.
TEST(ObstructionRuns, ASkylineAcrossNorthGivesTheClearanceInTheLastColumn) {
    TempDirectory dir;
    write_file(dir.path() / "sky.csv", "10,40\n180,0\n350,60\n");
    const ProgramRun run = aim(with(SYDNEY, {"--horizon", "sky.csv", "--declination", "0"}), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto rows = csv_rows(run.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(before_delay(rows[0]), "clearance");
    EXPECT_EQ(rows[1][rows[0].size() - 3], "true");
    EXPECT_EQ(before_delay(rows[1]), "8.85");
}

// Compass readings: with a declination of 10 degrees east, magnetic 340 and
// 0 are true 350 and 10, the skyline of the test above.
TEST(ObstructionRuns, CompassReadingsAreTurnedByTheDeclination) {
    TempDirectory dir;
    write_file(dir.path() / "sky.csv", "0,40\n170,0\n340,60\n");
    const ProgramRun run =
        aim(with(SYDNEY, {"--horizon", "sky.csv", "--horizon-magnetic", "--declination", "10"}), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(before_delay(csv_rows(run.out)[1]), "8.85");
}

TEST(ObstructionRuns, AFlatSkylineAtZeroBlocksNothingAndOneAt89BlocksEverything) {
    TempDirectory dir;
    write_file(dir.path() / "flat0.csv", "0,0\n180,0\n");
    write_file(dir.path() / "flat89.csv", "0,89\n180,89\n");
    const auto at0 = csv_rows(aim(with(ALBUQUERQUE, {"--horizon", "flat0.csv"}), dir.path()).out);
    ASSERT_EQ(at0.size(), 3u);
    EXPECT_EQ(at0[1][13] + " " + at0[1][14], "true 48.84");
    EXPECT_EQ(at0[2][13] + " " + at0[2][14], "true 26.43");
    const auto at89 = csv_rows(aim(with(ALBUQUERQUE, {"--horizon", "flat89.csv"}), dir.path()).out);
    ASSERT_EQ(at89.size(), 3u);
    EXPECT_EQ(at89[1][13] + " " + at89[1][14], "false -40.16");
    EXPECT_EQ(at89[2][13] + " " + at89[2][14], "false -62.57");
    const ProgramRun table = aim({"--site", "35.0833,-106.6167", "--height", "1600", "--sat", "101W", "--declination",
                                  "0", "--horizon", "flat89.csv"},
                                 dir.path());
    EXPECT_NE(table.out.find("blocked 40.2 deg"), std::string::npos) << table.out;
    const ProgramRun visible = aim(with(ALBUQUERQUE, {"--horizon", "flat89.csv", "--visible"}), dir.path());
    const auto none = csv_rows(visible.out);  // the site's row all the same, with nothing to point at
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[1][0] + "|" + none[1][6] + "|" + none[1][8] + "|" + none[1][13] + "|" + none[1][14],
              "|||none visible|");
    EXPECT_EQ(none[1].size(), none[0].size());
}

TEST(ObstructionRuns, JsonCarriesTheClearanceNullWithoutASkyline) {
    TempDirectory dir;
    write_file(dir.path() / "sky.csv", "10,40\n180,0\n350,60\n");
    std::vector<std::string> json = SYDNEY;
    json.back() = "json";
    const auto with_skyline = nlohmann::json::parse(aim(with(json, {"--horizon", "sky.csv"}), dir.path()).out);
    EXPECT_NEAR(with_skyline["satellites"][0]["clearance"].get<double>(), 8.85, 0.005);
    const auto without = nlohmann::json::parse(aim(json, dir.path()).out);
    EXPECT_TRUE(without["satellites"][0]["clearance"].is_null());
}

// 20 m off along the line to 101 W (elevation 48.838): 20 tan(48.838) plus
// the ground's fall 400 / (2 x 6371008.8) makes 22.876 m. A 5 m obstacle
// must stand 4.371 m off at least (the root of d^2/2R + d tan e = 5).
TEST(ObstructionRuns, TheObstacleColumnsComeWhenAskedFor) {
    TempDirectory dir;
    const ProgramRun run = aim(with(ALBUQUERQUE, {"--obstacle", "20", "--obstacle-height", "5"}), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto rows = csv_rows(run.out);
    ASSERT_EQ(rows[0].size(), 18u);
    EXPECT_EQ(rows[0][14] + " " + rows[0][15] + " " + rows[0][16], "clearance max_obstacle_m min_obstacle_distance_m");
    EXPECT_EQ(rows[1][14] + "|" + rows[1][15] + "|" + rows[1][16], "|22.9|4.4");
    std::vector<std::string> json = ALBUQUERQUE;
    json.back() = "json";
    const auto doc = nlohmann::json::parse(aim(with(json, {"--obstacle", "20"}), dir.path()).out);
    EXPECT_NEAR(doc["satellites"][0]["max_obstacle_m"].get<double>(), 22.876, 0.0015);  // to the millimetre
    EXPECT_FALSE(doc["satellites"][0].contains("min_obstacle_distance_m"));
    const ProgramRun table = aim({"--site", "35.0833,-106.6167", "--height", "1600", "--sat", "101W", "--declination",
                                  "0", "--obstacle", "20"},
                                 dir.path());
    EXPECT_NE(table.out.find("  ok           22.9\n"), std::string::npos) << table.out;
}

// Only a visible satellite has an obstacle's figures: 19.2 E is under
// Albuquerque's horizon, and 37.5 W (elevation 8.9) under the 10 degrees.
TEST(ObstructionRuns, TheObstacleColumnsAreEmptyForASatelliteNotVisible) {
    TempDirectory dir;
    const ProgramRun run = aim({"--site", "35.0833,-106.6167", "--height", "1600", "--sat", "19.2E", "--sat", "37.5W",
                                "--declination", "0", "--format", "csv", "--obstacle", "20", "--obstacle-height", "5"},
                               dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto rows = csv_rows(run.out);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][13] + "|" + rows[i][14] + "|" + rows[i][15] + "|" + rows[i][16], "false|||");
    }
}

// In a batch the obstacle columns come once in the header and on every row.
TEST(ObstructionRuns, ABatchTakesTheObstacleToo) {
    TempDirectory dir;
    write_file(dir.path() / "sites.csv", "A,35.0833,-106.6167,1600,0\nB,35.0833,-106.6167,1600,0\n");
    const ProgramRun run = aim({"--sites", "sites.csv", "--sat", "101W", "--format", "csv", "--obstacle", "20"}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto rows = csv_rows(run.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(before_delay(rows[0]), "max_obstacle_m");
    EXPECT_EQ(before_delay(rows[1]), "22.9");
    EXPECT_EQ(before_delay(rows[2]), "22.9");
}

struct BadRun {
    std::vector<std::string> args;
    int status;
    std::string message;  // the start of standard error
};

TEST(ObstructionRuns, BadSkylinesAndOptionsAreReportedWithNothingOnStandardOutput) {
    TempDirectory dir;
    write_file(dir.path() / "bad.csv", "# roof\n10,5\n20;6\n");
    write_file(dir.path() / "one.csv", "10,5\n");
    const BadRun cases[] = {
        {{"--horizon", "bad.csv"}, 1, "veldaro-aim: bad.csv:3: expected 'azimuth,elevation' in degrees, found '20;6'\n"},
        {{"--horizon", "one.csv"}, 1, "veldaro-aim: one.csv: a skyline needs at least two 'azimuth,elevation' points, found 1\n"},
        {{"--horizon", "missing.csv"}, 1, "veldaro-aim: missing.csv: cannot open: No such file or directory\n"},
        {{"--horizon", "."}, 1, "veldaro-aim: .: is a directory, not a skyline\n"},
        {{"--horizon-magnetic"}, 2, "veldaro-aim: --horizon-magnetic requires --horizon"},
        {{"--obstacle", "0"}, 2, "veldaro-aim: --obstacle: give a length above 0, as 20, 20m or 65ft, not '0'\n"},
        {{"--obstacle-height", "3yd"}, 2,
         "veldaro-aim: --obstacle-height: give a length above 0, as 20, 20m or 65ft, not '3yd'\n"},
    };
    for (const BadRun& c : cases) {
        SCOPED_TRACE(c.args.front());
        const ProgramRun run = aim(with(ALBUQUERQUE, c.args), dir.path());
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
    }
    write_file(dir.path() / "sites.csv", "A,35,-106\n");
    const ProgramRun batch = aim({"--sites", "sites.csv", "--horizon", "one.csv"}, dir.path());
    EXPECT_EQ(batch.exit_status, 2);
    EXPECT_EQ(batch.out, "");
}

}  // namespace
}  // namespace veldaro::aim
