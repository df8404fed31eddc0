// An office's list of customers through the real binary: where each row's
// declination comes from, the program's own csv read back, a customer that
// sees none of the satellites, a satellite column of the customers' own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/column_names.hpp"
#include "aim/csv_rows.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::csv_rows;
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace columns = veldaro::aim::testing::columns;

constexpr const char* THREE_SATELLITES = "101,SES-1\r\n139,AMC-11\r\n60,INTELSAT 34\r\n";

// NOAA's one WMM2025 test value below 9 km: 27.96 degrees at 50 S, 103 W,
// 3 km up, on 2025.0 (data/WMM2025-test-values.csv).
constexpr const char* NOAA_SITE = "-50,-103,3000";
constexpr const char* NOAA_DATE = "2025-01-01";
constexpr const char* NOAA_DECLINATION = "27.96";

class CustomerRows : public ::testing::Test {
protected:
    void SetUp() override { write_file(dir.path() / "three.lst", THREE_SATELLITES); }

    ProgramRun run(const std::vector<std::string>& args, const std::string& input = {}) const {
        return aim(with({"--sites", "-", "--list", "three.lst"}, args), dir.path(), input);
    }

    TempDirectory dir;
};

// The command line's --declination, typed, wins over the file's column;
// without it the column counts, and each row says which it took.
TEST_F(CustomerRows, TheDeclinationTypedWinsOverTheFilesColumn) {
    struct Case {
        std::vector<std::string> args;
        std::string declination, source;
    };
    const std::vector<Case> cases = {
        {{}, "-4.50", "file"},
        {{"--declination", "2"}, "2.00", "given"},
        {{"--declination", "auto", "--date", NOAA_DATE}, NOAA_DECLINATION, "WMM2025"},
    };
    const std::string sites = "name,lat,lon,height,declination\nA," + std::string(NOAA_SITE) + ",-4.5\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const ProgramRun csv = run(with(c.args, {"--format", "csv"}), sites);
        ASSERT_EQ(csv.exit_status, 0) << csv.err;
        const auto rows = csv_rows(csv.out);
        ASSERT_EQ(rows.size(), 3u);
        for (const auto& row : rows) EXPECT_EQ(row.at("declination") + " " + row.at("declination_source"), c.declination + " " + c.source);
        const ProgramRun json = run(with(c.args, {"--format", "json"}), sites);
        ASSERT_EQ(json.exit_status, 0) << json.err;
        const nlohmann::json doc = nlohmann::json::parse(lines_of(json.out).at(0));
        EXPECT_EQ(doc["site"]["declination_source"], c.source);
        EXPECT_NEAR(doc["site"]["declination"].get<double>(), std::stod(c.declination), 0.005);
    }
    const ProgramRun table = run({}, sites);
    EXPECT_NE(table.out.find(", from the sites file"), std::string::npos) << table.out;
}

// The program's csv, made for one date, read back for another: each row's
// declination is the new date's (NOAA's value), each site's rows one site
// again, and the kept column and the satellites' numbers as they were.
TEST_F(CustomerRows, TheProgramsOwnCsvReadBackFollowsAnotherDate) {
    const std::vector<std::vector<std::string>> forms = {
        {},
        {"--units", "imperial"},
        {"--obstacle", "20", "--obstacle-height", "5"},
        {"--skew-view", "front", "--pol-offset", "101W=-7", "--dish-offset", "22", "--mount", "motor"},
    };
    const std::string sites = "id,name,lat,lon,height\nK-1,A," + std::string(NOAA_SITE) + "\nK-2,A," + NOAA_SITE + "\n";
    for (const auto& form : forms) {
        SCOPED_TRACE(form.empty() ? "plain" : form[0]);
        const std::vector<std::string> args = with(form, {"--format", "csv", "--keep", "id"});
        const ProgramRun first = run(with(args, {"--date", "2029-12-01"}), sites);
        ASSERT_EQ(first.exit_status, 0) << first.err;
        const auto before = csv_rows(first.out);
        ASSERT_EQ(before.size(), 6u);
        ASSERT_NE(before[0].at("declination"), NOAA_DECLINATION);
        const ProgramRun again = run(with(args, {"--date", NOAA_DATE}), first.out);
        ASSERT_EQ(again.exit_status, 0) << again.err;
        const auto after = csv_rows(again.out);
        ASSERT_EQ(after.size(), before.size()) << again.out;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].at("declination") + " " + after[i].at("declination_source"),
                      std::string(NOAA_DECLINATION) + " WMM2025");
            for (const char* same : {"id", "site", "satellite", "azimuth", "elevation", "skew"}) {
                EXPECT_EQ(after[i].at(same), before[i].at(same)) << same;
            }
        }
    }
}

// Twelve customers and one satellite, 101 W, with --visible: by pymap3d
// (data/pymap3d_pointing.py) only Albuquerque (48.84 degrees up) and Denver
// (43.86) see it; every other customer keeps its row, saying none is visible.
TEST_F(CustomerRows, ACustomerThatSeesNoneKeepsItsRow) {
    const std::vector<std::pair<std::string, std::string>> customers = {
        {"LONDON", "51.5074,-0.1278"},       {"ALBUQUERQUE", "35.0833,-106.6167"}, {"BERLIN", "52.52,13.405"},
        {"PARIS", "48.8566,2.3522"},         {"SYDNEY", "-33.8688,151.2093"},      {"TOKYO", "35.6762,139.6503"},
        {"DENVER", "39.7392,-104.9903"},     {"MOSCOW", "55.7558,37.6173"},        {"CAIRO", "30.0444,31.2357"},
        {"DELHI", "28.6139,77.209"},         {"BEIJING", "39.9042,116.4074"},      {"CAPE TOWN", "-33.9249,18.4241"},
    };
    std::string sites = "name,lat,lon\n";
    for (const auto& [name, place] : customers) sites += name + "," + place + "\n";
    const std::vector<std::string> args = {"--sat", "101W", "--visible", "--declination", "0"};
    const std::map<std::string, std::string> seen = {{"ALBUQUERQUE", "48.8"}, {"DENVER", "43.8"}};

    const ProgramRun csv = run(with(args, {"--format", "csv"}), sites);
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    const auto rows = csv_rows(csv.out);
    ASSERT_EQ(rows.size(), customers.size());
    const ProgramRun json = run(with(args, {"--format", "json"}), sites);
    ASSERT_EQ(json.exit_status, 0) << json.err;
    const std::vector<std::string> docs = lines_of(json.out);
    ASSERT_EQ(docs.size(), customers.size());
    for (std::size_t i = 0; i < customers.size(); ++i) {
        const std::string& name = customers[i].first;
        SCOPED_TRACE(name);
        const nlohmann::json doc = nlohmann::json::parse(docs[i]);
        EXPECT_EQ(rows[i].at("site") + " " + doc["site"]["name"].get<std::string>(), name + " " + name);
        const auto visible = seen.find(name);
        if (visible != seen.end()) {
            EXPECT_EQ(rows[i].at("satellite") + " " + rows[i].at("visible"), "SES-1 true");
            EXPECT_EQ(rows[i].at("elevation").substr(0, 4), visible->second);
            EXPECT_EQ(doc["satellites"].size(), 1u);
            EXPECT_FALSE(doc.contains("state"));
        } else {
            EXPECT_EQ(rows[i].at("satellite") + "|" + rows[i].at("azimuth") + "|" + rows[i].at("visible"),
                      "||none visible");
            EXPECT_EQ(doc["satellites"].size(), 0u);
            EXPECT_EQ(doc["state"], "none visible");
        }
    }
    const ProgramRun table = run(args, sites);
    ASSERT_EQ(table.exit_status, 0) << table.err;
    std::size_t none = 0;
    for (std::size_t at = 0; (at = table.out.find("None visible", at)) != std::string::npos; ++at) ++none;
    EXPECT_EQ(none, customers.size() - seen.size()) << table.out;
    for (const auto& [name, place] : customers) EXPECT_NE(table.out.find(name), std::string::npos) << name;
}

// A satellite column is each customer's own dish: two customers at one site
// stay two, each with its satellite, and --sat chooses for a row without one.
// Each row gives what the site alone gives with that --sat.
TEST_F(CustomerRows, ASatelliteColumnChoosesEachCustomersSatellite) {
    const std::string sites = "id,name,lat,lon,satellite\n"
                              "K-1,SMITH,35.0833,-106.6167,101W\n"
                              "K-2,SMITH,35.0833,-106.6167,101W\n"
                              "K-3,SMITH,35.0833,-106.6167,intelsat 34\n"
                              "K-4,SMITH,35.0833,-106.6167,\n"
                              "K-5,JONES,51.5,-0.1,19.2E\n";
    const ProgramRun csv = run({"--sat", "139W", "--declination", "0", "--format", "csv", "--keep", "id"}, sites);
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    const auto rows = csv_rows(csv.out);
    ASSERT_EQ(rows.size(), 5u) << csv.out;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"K-1", "101W"}, {"K-2", "101W"}, {"K-3", "60W"}, {"K-4", "139W"}, {"K-5", "19.2E"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [id, sat] = expected[i];
        SCOPED_TRACE(id);
        const std::string site = i < 4 ? "35.0833,-106.6167" : "51.5,-0.1";
        const ProgramRun alone = aim({"--site", site, "--list", "three.lst", "--sat", sat, "--declination", "0",
                                      "--format", "csv"},
                                     dir.path());
        ASSERT_EQ(alone.exit_status, 0) << alone.err;
        const auto one = csv_rows(alone.out);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(rows[i].at("id"), id);
        for (const char* same : {"satellite", "sat_longitude", "azimuth", "elevation", "skew"}) {
            EXPECT_EQ(rows[i].at(same), one[0].at(same)) << same;
        }
    }
    EXPECT_EQ(rows[4].at("satellite"), "19.2E");  // a slot the list does not have keeps its own name
}

// One row per customer. The numbers are pymap3d's (data/pymap3d_pointing.py)
// to two places: from Albuquerque 101 W stands at 170.283 (48.838 up, skew
// -7.978), 139 W 36.771 up and 60 W at 118.482 (26.427 up, skew -46.257);
// from London 60 W at 245.599 (9.648 up, skew 34.827), the other two below
// the horizon. Compass azimuths 2 degrees less; 101 W's LNB turned by its
// offset of -7 to -14.98.
TEST_F(CustomerRows, TheSummaryHasOneRowPerCustomer) {
    const std::string sites = "id,name,lat,lon,height,satellite\n"
                              "K-1,ALBUQUERQUE,35.0833,-106.6167,1600,\n"
                              "K-2,LONDON,51.5074,-0.1278,0,\n"
                              "K-3,ALBUQUERQUE,35.0833,-106.6167,1600,60W\n";
    const std::vector<std::string> args = {"--declination", "2", "--pol-offset", "101W=-7", "--keep", "id"};
    const std::string header =
        "id," + columns::summary_heading() + "\n";
    const std::string albuquerque = "K-1,ALBUQUERQUE,35.083300,-106.616700,1600.0,3,SES-1,-101.00,170.28,168.28,48.84,"
                                    "-14.98,ok\n";
    const std::string own = "K-3,ALBUQUERQUE,35.083300,-106.616700,1600.0,1,INTELSAT 34,-60.00,118.48,116.48,26.43,"
                            "-46.26,ok\n";
    const ProgramRun all = run(with(args, {"--format", "summary"}), sites);
    ASSERT_EQ(all.exit_status, 0) << all.err;
    EXPECT_EQ(all.out, header + albuquerque +
                           "K-2,LONDON,51.507400,-0.127800,0.0,0,INTELSAT 34,-60.00,245.60,243.60,9.65,34.83,low\n" + own);
    const ProgramRun visible = run(with(args, {"--format", "summary", "--visible"}), sites);
    ASSERT_EQ(visible.exit_status, 0) << visible.err;
    EXPECT_EQ(visible.out, header + albuquerque + "K-2,LONDON,51.507400,-0.127800,0.0,0,,,,,,,none visible\n" + own);

    const ProgramRun json = run(with(args, {"--format", "summary-json", "--visible"}), sites);
    ASSERT_EQ(json.exit_status, 0) << json.err;
    const std::vector<std::string> docs = lines_of(json.out);
    ASSERT_EQ(docs.size(), 3u);
    const nlohmann::json first = nlohmann::json::parse(docs[0]);
    EXPECT_EQ(first["fields"]["id"], "K-1");
    EXPECT_EQ(first["usable"], 3);
    EXPECT_EQ(first["state"], "ok");
    EXPECT_EQ(first["satellite"]["satellite"], "SES-1");
    EXPECT_NEAR(first["satellite"]["azimuth"].get<double>(), 170.283, 0.001);
    EXPECT_NEAR(first["satellite"]["magnetic_azimuth"].get<double>(), 168.283, 0.001);
    EXPECT_NEAR(first["satellite"]["elevation"].get<double>(), 48.838, 0.001);
    EXPECT_NEAR(first["satellite"]["lnb_skew"].get<double>(), -14.978, 0.001);
    const nlohmann::json london = nlohmann::json::parse(docs[1]);
    EXPECT_EQ(london["site"]["name"], "LONDON");
    EXPECT_EQ(london["usable"], 0);
    EXPECT_TRUE(london["satellite"].is_null());
    EXPECT_EQ(london["state"], "none visible");
    EXPECT_EQ(nlohmann::json::parse(docs[2])["satellite"]["satellite"], "INTELSAT 34");
    const ProgramRun twice = run({"--format", "summary", "--keep", "id,state"}, "id,name,lat,lon,state\nK-1,A,35,-106,x\n");
    EXPECT_EQ(twice.exit_status, 2);
    EXPECT_NE(twice.err.find("'state' is one of the output's own columns"), std::string::npos) << twice.err;
}

TEST_F(CustomerRows, ASatelliteTheListDoesNotHaveIsTheRowsError) {
    const ProgramRun bad = run({"--declination", "0", "--format", "csv"}, "name,lat,lon,satellite\nA,35,-106,astra 9\n");
    EXPECT_EQ(bad.exit_status, 1);
    EXPECT_EQ(bad.err,
              "veldaro-aim: stdin:2: row 2 (A): satellite 'astra 9': no satellite of the list is named so; the nearest: "
              "SES-1, AMC-11, INTELSAT 34\n");
}

}  // namespace
}  // namespace veldaro::aim
