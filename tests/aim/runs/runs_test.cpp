// Whole runs of the real veldaro-aim binary: its output, its messages on
// standard error and its exit status.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ctime>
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
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::SOURCE;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    return fields;
}

const std::vector<std::string> ALBUQUERQUE = {"--site", "35:05:00N,106:37:00W", "--name", "ALBUQUERQUE",
                                              "--height", "1600", "--date", "2026-07-01", "--list", SHIPPED_LIST};

// The golden files' angles, ranges and delays are checked against pymap3d
// by tests/aim/data/golden_check.py, which CTest runs for this site.
TEST(AimRuns, OneSiteAndTheShippedListGiveTheGoldenCsvAndJson) {
    for (const auto& [format, golden] : {std::pair{"csv", "albuquerque.csv"}, std::pair{"json", "albuquerque.json"}}) {
        SCOPED_TRACE(format);
        std::vector<std::string> args = ALBUQUERQUE;
        args.insert(args.end(), {"--format", format});
        const ProgramRun run = aim(args);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, read_file(SOURCE / "tests" / "aim" / "golden" / golden));
    }
}

// The sphere model gives veldaro's look angles (35 5 0 N, 106 37 0 W,
// declination 10), as tests/pointing/look_angles_test.cpp pins them:
// 170.290619, 48.8082962 and 160.290619 for 101 W; 227.814896, 36.7507057,
// 217.814896 for 139 W; 118.511421, 26.411993, 108.511421 for 60 W; here to
// two places.
TEST(AimRuns, TheSphereModelGivesThe1994Numbers) {
    const ProgramRun run = aim({"--site", "35 5 0 N 106 37 0 W", "--model", "sphere", "--declination", "10", "--sat",
                                "101W", "--sat", "139W", "--sat", "60W", "--format", "csv"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 4u);
    const char* expected[3][3] = {{"170.29", "48.81", "160.29"}, {"227.81", "36.75", "217.81"},
                                  {"118.51", "26.41", "108.51"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<std::string> f = fields_of(lines[i + 1]);
        ASSERT_EQ(f.size(), 15u) << lines[i + 1];  // the empty delay's comma ends the row
        EXPECT_EQ(f[8], expected[i][0]);
        EXPECT_EQ(f[9], expected[i][1]);
        EXPECT_EQ(f[10], expected[i][2]);
        EXPECT_EQ(f[11], "");  // no skew in the 1994 rules
        EXPECT_EQ(f[12], "");  // nor a range
    }
}

TEST(AimRuns, TheTableNamesTheSiteBothFormsTheDeclinationAndTheLowSatellites) {
    const ProgramRun run = aim({"--site", "35.0833,-106.6167", "--name", "HOME", "--declination", "-3.5", "--sat",
                                "101W", "--sat", "19.2E", "--sat", "16.6W"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    for (const char* part : {"HOME", "35.083300, -106.616700", "35\u00B004'59.9\"N 106\u00B037'00.1\"W",
                             "3.50\u00B0 W, as given", "19.2E", "below horizon", "101.0W   170.3   48.8    173.8   8.0 acw  ok"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    }
    const ProgramRun low = aim({"--site", "35,-106", "--declination", "0", "--sat", "50W", "--min-elevation", "25"});
    EXPECT_NE(low.out.find("Usable from   25 deg elevation"), std::string::npos) << low.out;
    EXPECT_NE(low.out.find("19.1    111.1  50.1 acw  low\n"), std::string::npos) << low.out;
    // 30 W stands 2.75 degrees above this site's horizon.
    const ProgramRun near = aim({"--site", "35,-106", "--declination", "0", "--sat", "30W"});
    EXPECT_NE(near.out.find("30.0W    98.1   2.7     98.1  54.5 acw  low\n"), std::string::npos) << near.out;
}

// Without --date the model is taken for the start of today, UTC.
TEST(AimRuns, TheModelsDateIsTodayByDefault) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const int year = utc.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const double today = year + utc.tm_yday / (leap ? 366.0 : 365.0);
    const ProgramRun run = aim({"--site", "35,-106", "--sat", "101W", "--format", "json"});
    if (today < 2025 || today > 2030) {
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_NE(run.err.find("--declination"), std::string::npos) << run.err;
        return;
    }
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    EXPECT_NEAR(doc["site"]["date"].get<double>(), today, 0.003);  // within a day: the run may pass midnight
    EXPECT_EQ(doc["site"]["declination_source"], "WMM2025");
}

TEST(AimRuns, VisibleLeavesOutTheLowSatellites) {
    std::vector<std::string> args = ALBUQUERQUE;
    args.insert(args.end(), {"--format", "csv", "--visible"});
    const ProgramRun run = aim(args);
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_GT(lines.size(), 1u);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(fields_of(lines[i])[13], "true") << lines[i];
}

struct UsageCase {
    std::vector<std::string> arguments;
    std::string message_part;
};

TEST(AimRuns, BadUsageIsStatus2WithTheMessageOnStandardError) {
    const UsageCase cases[] = {
        {{"--site", "35,-106", "--sat", "101"}, "write the longitude with its letter, as 101W (west) or 19.2E (east)"},
        {{"--site", "95,-106", "--sat", "101W"}, "latitude: 95.0000 degrees is beyond 90"},
        {{"--site", "35:05,106:37W", "--sat", "101W"}, "hemisphere letter (N or S) must follow"},
        {{"--site", "35,-106", "--height", "9500", "--sat", "101W"}, "height: 9500.0 m is outside -500 to 9000 m"},
        {{"--site", "35,-106", "--sat", "101W", "--date", "2031-01-01"}, "--declination"},
        {{"--site", "35,-106", "--sat", "101W", "--declination", "east"}, "--declination 'east'"},
        {{"--site", "35,-106", "--sat", "101W", "--declination", "180.5"},
         "--declination '180.5': give auto or degrees from -180 to 180, east positive"},
        {{"--site", "35,-106", "--sat", "101W", "--declination", "1e1"}, "--declination '1e1'"},
        {{"--site", "35,-106", "--sat", "101W", "--declination", "nan"}, "--declination 'nan'"},
        {{"--site", "35,-106", "--sat", "101W", "--declination", ""}, "--declination ''"},
        {{"--site", "35,-106", "--sat", "101W", "--format", "xml"}, "--format"},
        {{"--site", "35,-106", "--list", SHIPPED_LIST, "--sat", "ASTRA"}, "satellites of the list match"},
        {{"--sat", "101W"}, "give a site with --site"},
        {{"--site", "35,-106", "--bogus"}, "--bogus"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.arguments[c.arguments.size() - 1]);
        const ProgramRun run = aim(c.arguments);
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message_part), std::string::npos) << run.err;
    }
}

// A usage error is reported before any file is read: the list named here
// does not exist, and the message is about the site all the same.
TEST(AimRuns, BadUsageIsFoundBeforeTheListIsRead) {
    const std::vector<std::string> missing_list = {"--list", "/no-such-dir/none.lst"};
    const UsageCase cases[] = {
        {with({"--site", "95,-106", "--declination", "0"}, missing_list), "latitude: 95.0000 degrees is beyond 90"},
        {with({"--site", "35,-106", "--height", "9500", "--declination", "0"}, missing_list),
         "height: 9500.0 m is outside -500 to 9000 m"},
        {with({"--site", "35,-106", "--declination", "east"}, missing_list), "--declination 'east'"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.message_part);
        const ProgramRun run = aim(c.arguments);
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("veldaro-aim: " + c.message_part, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find("none.lst"), std::string::npos) << run.err;
    }
}

TEST(AimRuns, HelpAndVersionGoToStandardOutput) {
    const ProgramRun help = aim({"--help"});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_NE(help.out.find("--sites"), std::string::npos);
    const ProgramRun version = aim({"--version"});
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out.rfind("veldaro-aim ", 0), 0u) << version.out;
}

TEST(AimRuns, TheListIsTheNamedOneElseTheOneHereInAnyCaseElseTheSharedOne) {
    TempDirectory dir;
    const std::vector<std::string> site = {"--site", "35,-106", "--declination", "0", "--format", "csv"};
    const ProgramRun shared = aim(site, dir.path());
    EXPECT_EQ(shared.exit_status, 0) << shared.err;
    EXPECT_EQ(lines_of(shared.out).size(), 112u);  // the header and the shipped list's 111
    write_file(dir.path() / "satellit.lst", "101,HERE ONE\r\n");
    const ProgramRun here = aim(site, dir.path());
    ASSERT_EQ(lines_of(here.out).size(), 2u);
    EXPECT_NE(here.out.find("HERE ONE"), std::string::npos);
    write_file(dir.path() / "other.lst", "60,NAMED\r\n");
    std::vector<std::string> named = site;
    named.insert(named.end(), {"--list", "other.lst"});
    EXPECT_NE(aim(named, dir.path()).out.find("NAMED"), std::string::npos);
}

TEST(AimRuns, ABadListIsStatus1AtItsFileAndLine) {
    TempDirectory dir;
    write_file(dir.path() / "bad.lst", "101,ONE\r\n102,TWO\r\n103,THREE");
    const ProgramRun run = aim({"--site", "35,-106", "--declination", "0", "--list", "bad.lst"}, dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("bad.lst:3: the list ends inside the record of position '103'"), std::string::npos)
        << run.err;
    const ProgramRun missing = aim({"--site", "35,-106", "--declination", "0", "--list", "none.lst"}, dir.path());
    EXPECT_EQ(missing.exit_status, 1);
    EXPECT_NE(missing.err.find("none.lst"), std::string::npos);
    EXPECT_EQ(missing.err, "veldaro-aim: none.lst: cannot open: No such file or directory\n");
    const ProgramRun directory = aim({"--site", "35,-106", "--declination", "0", "--list", "."}, dir.path());
    EXPECT_EQ(directory.exit_status, 1);
    EXPECT_EQ(directory.out, "");
    EXPECT_EQ(directory.err, "veldaro-aim: .: is a directory, not a satellite list\n");
}

// A position that cannot be read stops the run at its line, with the list
// named or found here; 19.2E, the form --sat teaches, is 19.2 east. The
// messages are spelled out.
TEST(AimRuns, AListPositionIsReadWithItsLetterOrIsStatus1AtItsLine) {
    TempDirectory dir;
    const std::string form =
        "; a record begins with degrees west, east negative (-19.2), or a longitude with its letter (19.2E)\n";
    write_file(dir.path() / "abc.lst", "101,ONE\r\nabc,BAD\r\n");
    write_file(dir.path() / "SATELLIT.LST", "19.2E,\"ASTRA, 1\"\r\n19.2X,BAD\r\n");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--list", "abc.lst"}, "veldaro-aim: abc.lst:2: the position 'abc' is not a number" + form},
        {{}, "veldaro-aim: SATELLIT.LST:2: the position '19.2X' is not a number" + form},
    };
    for (const auto& [more, message] : cases) {
        SCOPED_TRACE(message);
        const ProgramRun run = aim(with({"--site", "52.52,13.405", "--declination", "0"}, more), dir.path());
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, message);
    }
    write_file(dir.path() / "SATELLIT.LST", "19.2E,BAD\r\n");
    const ProgramRun run = aim({"--site", "52.52,13.405", "--declination", "0", "--format", "csv"}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    ASSERT_EQ(lines_of(run.out).size(), 2u);
    EXPECT_NE(run.out.find(",BAD,19.20,"), std::string::npos) << run.out;  // sat_longitude, east positive
}

// A slot chosen by its longitude needs no list, but a list found here is
// read as any list: a broken one stops the run with its own message, for
// --sat and for a sites file's satellite column alike, and is never passed
// over as if it were not there (in a batch it ends the run: every row
// would meet it).
TEST(AimRuns, ABrokenListFoundHereIsAnErrorAlsoForASlot) {
    TempDirectory dir;
    write_file(dir.path() / "SATELLIT.LST", "19.2E,ASTRA\r\n19.2X,BAD\r\n");
    write_file(dir.path() / "sites.csv", "name,lat,lon,satellite\nA,52.52,13.405,19.2E\n");
    const std::string message =
        "SATELLIT.LST:2: the position '19.2X' is not a number; a record begins with degrees west, east negative "
        "(-19.2), or a longitude with its letter (19.2E)\n";
    const ProgramRun sat = aim({"--site", "52.52,13.405", "--declination", "0", "--sat", "19.2E"}, dir.path());
    EXPECT_EQ(sat.exit_status, 1);
    EXPECT_EQ(sat.out, "");
    EXPECT_EQ(sat.err, "veldaro-aim: " + message);
    const ProgramRun sites = aim({"--sites", "sites.csv", "--declination", "0", "--format", "csv"}, dir.path());
    EXPECT_EQ(sites.exit_status, 1);
    EXPECT_EQ(sites.err, "veldaro-aim: " + message);
    EXPECT_EQ(sites.out.find(",A,"), std::string::npos) << sites.out;
    std::filesystem::remove(dir.path() / "SATELLIT.LST");
    const ProgramRun none = aim({"--sites", "sites.csv", "--declination", "0", "--format", "csv"}, dir.path());
    EXPECT_EQ(none.exit_status, 0) << none.err;
}

// On the equator the arc meets the horizon where cos dL = 6378137 / 42164170
// (the equatorial radius over the orbit's), dL = 81.2995 degrees: from
// 81.3 E the satellite at 0 E stands at atan2(cos dL - that, sin dL) =
// -0.00048 degrees, below the horizon by less than any digit shown. Each
// output keeps the minus sign beside the state it was decided on.
TEST(AimRuns, ASatelliteJustBelowTheHorizonKeepsItsMinusSign) {
    const std::vector<std::string> site = {"--site", "0,81.3", "--sat", "0E", "--sat", "1E", "--declination", "0"};
    const ProgramRun table = aim(site);
    ASSERT_EQ(table.exit_status, 0) << table.err;
    const std::vector<std::string> lines = lines_of(table.out);
    const std::string& row = lines.at(lines.size() - 2);
    EXPECT_NE(row.find("  -0.0 "), std::string::npos) << table.out;
    EXPECT_EQ(row.substr(row.size() - 13), "below horizon") << table.out;
    const ProgramRun csv = aim(with(site, {"--format", "csv"}));
    EXPECT_NE(csv.out.find(",270.00,-0.00,270.00,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find(",false,"), std::string::npos) << csv.out;
    const auto json = nlohmann::json::parse(aim(with(site, {"--format", "json"})).out);
    EXPECT_NEAR(json["satellites"][0]["elevation"].get<double>(), -0.000481, 5e-7);
    EXPECT_FALSE(json["satellites"][0]["visible"].get<bool>());
    // From 81.299519 E, -0.0000002: -0.0 in the json's six decimals.
    const ProgramRun closer = aim({"--site", "0,81.299519", "--sat", "0E", "--declination", "0", "--format", "json"});
    EXPECT_NE(closer.out.find("\"elevation\": -0.0,"), std::string::npos) << closer.out;
}

// Standard output on /dev/full, where every write fails for want of space:
// one site alone, a batch's csv header, a batch's block from one job and
// from several.
TEST(AimRuns, AnOutputThatCannotBeWrittenIsStatus1WithTheReason) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::vector<std::string> one = {"--site", "35,-106", "--sat", "101W", "--declination", "0"};
    const std::vector<std::string> batch = {"--sites", "-", "--sat", "101W", "--declination", "0"};
    const std::vector<std::string> cases[] = {
        with(one, {"--format", "table"}),
        with(one, {"--sun-outage", "2027", "--format", "csv"}),
        with(batch, {"--format", "csv"}),
        with(batch, {"--format", "json", "--jobs", "1"}),
        with(batch, {"--format", "json", "--jobs", "3"}),
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[args.size() - 3] + " " + args.back());
        const ProgramRun run = veldaro::testing::run_program(
            "/bin/sh", with({"-c", "exec \"$0\" \"$@\" > /dev/full", VELDARO_AIM_BINARY}, args), "/",
            "A,35,-106\nB,-33.9,151.2\n");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "veldaro-aim: cannot write the output: No space left on device\n");
    }
}

// A list from a 1990s PC is in its character set: 82h is e acute in code
// page 437. A list written today in UTF-8 passes as it is.
TEST(AimRuns, NamesAreWrittenAsUtf8WhateverTheListsCharacterSet) {
    TempDirectory dir;
    write_file(dir.path() / "names.lst", "101,T\x82L\x82SAT\r\n139,T\xC3\xA9L\xC3\xA9SAT\r\n");
    const ProgramRun run =
        aim({"--site", "35,-106", "--declination", "0", "--list", "names.lst", "--format", "json"}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    ASSERT_EQ(doc["satellites"].size(), 2u);
    EXPECT_EQ(doc["satellites"][0]["satellite"], "T\u00E9L\u00E9SAT");
    EXPECT_EQ(doc["satellites"][1]["satellite"], "T\u00E9L\u00E9SAT");
}

}  // namespace
}  // namespace veldaro::aim
