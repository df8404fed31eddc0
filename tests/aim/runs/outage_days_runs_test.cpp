// Sun outages between two days and in a time zone: each window one row,
// dated by its start, the end's date shown when the window crosses
// midnight. From Fiji (18 S, 178 E), 180 E passes in front of the sun near
// midnight UTC at the equinoxes. The windows below are the independent
// computation's, tests/aim/data/sun_outage_reference.py with its days
// sampled from noon (python3 sun_outage_reference.py -18 178 0 -180 2030 12):
//   2030-03-24: none
//   2030-03-25 00:00:30 00:04:45 00:09:01 1.3579
//   2030-03-25 23:58:44 00:04:27 2030-03-26 00:10:10 0.9651
//   2030-03-26 23:57:38 00:04:09 2030-03-27 00:10:40 0.5730
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/clock_text.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::seconds_of_day;
using veldaro::aim::testing::utc_seconds;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;

const std::vector<std::string> FIJI = {"--site", "-18,178", "--declination", "0", "--sat", "180E", "--sun-outage"};
constexpr double SECONDS = 5;  // the reference interpolates 2-second samples

TEST(OutageDays, AWindowAcrossMidnightIsOneRowDatedByItsStart) {
    const ProgramRun run = aim(with(FIJI, {"--from", "2030-03-24", "--to", "2030-03-25", "--format", "json"}));
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["sun_outage"]["days"], "2030-03-24 to 2030-03-25");
    const auto& outages = doc["outages"];
    ASSERT_EQ(outages.size(), 2u) << outages;
    const struct {
        const char *date, *end_date, *start, *end;
    } expected[] = {{"2030-03-25", "2030-03-25", "00:00:30", "00:09:01"},
                    {"2030-03-25", "2030-03-26", "23:58:44", "00:10:10"}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outages[i]["date"], expected[i].date);
        EXPECT_EQ(outages[i]["end_date"], expected[i].end_date);
        EXPECT_NEAR(seconds_of_day(outages[i]["start_utc"]), seconds_of_day(expected[i].start), SECONDS);
        EXPECT_NEAR(seconds_of_day(outages[i]["end_utc"]), seconds_of_day(expected[i].end), SECONDS);
    }
}

TEST(OutageDays, TheTableShowsTheEndsDateAfterMidnight) {
    const ProgramRun run = aim(with(FIJI, {"--from", "2030-03-25", "--to", "2030-03-25"}));
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    // The dated ends widen the table past 80 columns: the minutes and the
    // closest approach follow in a second block.
    ASSERT_EQ(lines.size(), 13u) << run.out;
    EXPECT_NE(lines[2].find("2030-03-25 to 2030-03-25"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("times UTC"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[5].substr(0, 39), "Satellite    Date        Start     Peak");
    EXPECT_EQ(lines[6].substr(0, 25), "INTELSAT 18  2030-03-25  ");
    EXPECT_EQ(lines[7].substr(0, 25), "INTELSAT 18  2030-03-25  ");
    EXPECT_NE(lines[7].find("  2030-03-26 00:10:"), std::string::npos) << lines[7];
    EXPECT_EQ(lines[9], "Satellite    Date        Minutes  Closest");
    EXPECT_EQ(lines[12], "INTELSAT 18  2030-03-25     11.4     0.97");
}

// Fiji keeps UTC+12 all year from 2023: its 25 March runs from 12:00 UTC
// on the 24th to 12:00 UTC on the 25th, which holds the first window only.
TEST(OutageDays, TheDaysAndTimesAreThoseOfTheZone) {
    const ProgramRun run =
        aim(with(FIJI, {"--from", "2030-03-25", "--to", "2030-03-25", "--tz", "Pacific/Fiji", "--format", "csv"}));
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], "satellite,date,start_utc,peak_utc,end_utc,minutes,min_separation,start_local,peak_local,"
                        "end_local");
    const std::string start_local = lines[1].substr(lines[1].find("2030-03-25T"), 25);
    EXPECT_EQ(start_local.substr(19), "+12:00");
    EXPECT_NEAR(utc_seconds(start_local.substr(0, 19) + "Z") - 12 * 3600, utc_seconds("2030-03-25T00:00:30Z"),
                SECONDS);
    const ProgramRun table = aim(with(FIJI, {"--from", "2030-03-25", "--to", "2030-03-25", "--tz", "Pacific/Fiji"}));
    EXPECT_NE(table.out.find("times Pacific/Fiji"), std::string::npos) << table.out;
}

TEST(OutageDays, TheDaysAreCheckedAsTheCommandLineIs) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "veldaro-aim: --sun-outage: give a YEAR, or the days with --from DATE --to DATE\n"},
        {{"--from", "2030-03-25"}, "veldaro-aim: --from requires --to"},
        {{"--from", "2030-03-25", "--to", "2030-03-24"}, "veldaro-aim: --to 2030-03-24 comes before --from 2030-03-25\n"},
        {{"--from", "2030-02-30", "--to", "2030-03-24"}, "veldaro-aim: --from '2030-02-30': there is no such day\n"},
        {{"--from", "25.3.2030", "--to", "2030-03-24"}, "veldaro-aim: --from '25.3.2030': write the day as 2030-09-01\n"},
        {{"2030", "--from", "2030-03-25", "--to", "2030-03-26"},
         "veldaro-aim: --sun-outage: give a YEAR or --from and --to, not both\n"},
    };
    for (const auto& [more, message] : cases) {
        SCOPED_TRACE(message);
        const ProgramRun run = aim(with(FIJI, more));
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, message.size()), message);
    }
    const ProgramRun alone = aim({"--site", "-18,178", "--declination", "0", "--from", "2030-03-25", "--to", "2030-03-25"});
    EXPECT_EQ(alone.exit_status, 2);
    EXPECT_EQ(alone.err.substr(0, 38), "veldaro-aim: --from requires --sun-out");
}

}  // namespace
}  // namespace veldaro::aim
