// Batches through the real binary: csv sites from a file or standard input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/column_names.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace columns = veldaro::aim::testing::columns;

constexpr const char* THREE_SATELLITES = "101,SES-1\r\n139,AMC-11\r\n60,INTELSAT 34\r\n";
const std::string HEADER = columns::CSV_HEADING_LINE;

// A site alone, as csv records without the header.
std::string one_site_records(const std::filesystem::path& dir, const std::vector<std::string>& site,
                             const std::string& list = "three.lst") {
    std::vector<std::string> args = site;
    args.insert(args.end(), {"--list", list, "--format", "csv", "--declination", "2"});
    const ProgramRun run = aim(args, dir);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    return run.out.substr(HEADER.size());
}

class BatchRuns : public ::testing::Test {
protected:
    void SetUp() override { write_file(dir.path() / "three.lst", THREE_SATELLITES); }
    TempDirectory dir;
};

TEST_F(BatchRuns, EachSiteGivesWhatItGivesAloneInInputOrder) {
    write_file(dir.path() / "customers.csv",
               "name,latitude,longitude,height_m,declination\r\n"
               "SMITH,35.0833,-106.6167,1600,\r\n"
               "\"JONES, A\",51:30:00N,0:06:00W,,\r\n"
               "SYDNEY,-33.9,151.2,,\r\n");
    const std::string expected = HEADER + one_site_records(dir.path(), {"--site", "35.0833,-106.6167", "--name", "SMITH", "--height", "1600"}) +
                                 one_site_records(dir.path(), {"--site", "51:30:00N,0:06:00W", "--name", "JONES, A"}) +
                                 one_site_records(dir.path(), {"--site", "-33.9,151.2", "--name", "SYDNEY"});
    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(jobs);
        const ProgramRun run = aim({"--sites", "customers.csv", "--list", "three.lst", "--format", "csv",
                                    "--declination", "2", "--jobs", jobs},
                                   dir.path());
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
}

// Many blocks of sites (the shipped list makes a block of a few dozen) over
// many threads come out exactly as one thread writes them, in input order.
TEST_F(BatchRuns, ManyThreadsKeepTheInputOrder) {
    std::string sites;
    for (int i = 0; i < 1000; ++i) {
        sites += "S" + std::to_string(i) + "," + std::to_string(-60 + (i * 7) % 120) + "." + std::to_string(i % 10) +
                 "," + std::to_string(-179 + (i * 13) % 358) + "\n";
    }
    std::vector<std::string> args = {"--sites", "-", "--list", SHIPPED_LIST, "--declination", "0"};
    for (const char* format : {"csv", "json", "table"}) {
        SCOPED_TRACE(format);
        std::vector<std::string> with_format = args;
        with_format.insert(with_format.end(), {"--format", format, "--jobs"});
        std::vector<std::string> one = with_format, eight = with_format;
        one.push_back("1");
        eight.push_back("8");
        const ProgramRun single = aim(one, dir.path(), sites);
        const ProgramRun many = aim(eight, dir.path(), sites);
        ASSERT_EQ(single.exit_status, 0) << single.err;
        EXPECT_EQ(many.exit_status, 0);
        EXPECT_EQ(many.out, single.out);
    }
}

// What came before the bad line is written whole; the bad line stops the run.
TEST_F(BatchRuns, ABadLineStopsTheRunAfterTheWholeRecordsBeforeIt) {
    std::string sites = "name,latitude,longitude\n";
    for (int i = 0; i < 150; ++i) sites += "GOOD" + std::to_string(i) + ",35,-106\n";
    sites += "WRONG,95,-106\n";  // line 152
    for (int i = 0; i < 100; ++i) sites += "LATER,35,-106\n";
    write_file(dir.path() / "customers.csv", sites);
    for (const char* jobs : {"1", "4"}) {
        SCOPED_TRACE(jobs);
        const ProgramRun run = aim({"--sites", "customers.csv", "--list", SHIPPED_LIST, "--format", "csv",
                                    "--declination", "2", "--jobs", jobs},
                                   dir.path());
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, "veldaro-aim: customers.csv:152: row 152 (WRONG): latitude '95': 95.0000 degrees is beyond 90\n");
        const std::string first =
            one_site_records(dir.path(), {"--site", "35,-106", "--name", "GOOD0"}, SHIPPED_LIST);
        EXPECT_EQ(run.out.substr(0, HEADER.size() + first.size()), HEADER + first);
        // The header and 111 records for each of the 150 good sites, each line whole.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 150 * 111);
        EXPECT_EQ(run.out.back(), '\n');
        EXPECT_EQ(run.out.find("LATER"), std::string::npos);
        EXPECT_EQ(run.out.find("WRONG"), std::string::npos);
    }
}

TEST_F(BatchRuns, BadLinesNameTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"A,35,-106\nB,35\n", "stdin:2: row 2 (B): 2 fields where the first row has 3"},
        {"A,35\n", "stdin:1: row 1 (A): expected name,latitude,longitude[,height_m[,declination]], found 2 fields"},
        {"A,35,-106,0\nB,35,-106,20000\n", "stdin:2: row 2 (B): height '20000': 20000.0 m is outside -500 to 9000 m"},
        {"A,35,-106,0,west\n", "stdin:1: row 1 (A): declination 'west': not a number of degrees"},
        {"A,35,-106,0,180\nB,35,-106,0,-200\n",
         "stdin:2: row 2 (B): declination '-200': not a number of degrees from -180 to 180"},
        {"A,35,-106,0,12.5x\n", "stdin:1: row 1 (A): declination '12.5x': not a number of degrees"},
        {"A,35,-106\n\"B,35,-106\n", "stdin:2: a quoted field is never closed"},
        {"A,35,-106\n\"B\"x,35,-106\n", "stdin:2: text after the closing quote of a field"},
        {"A,35:05,-106\n", "stdin:1: row 1 (A): latitude '35:05': minutes are given"},
    };
    for (const auto& [input, message] : cases) {
        SCOPED_TRACE(input);
        const ProgramRun run =
            aim({"--sites", "-", "--list", "three.lst", "--format", "csv", "--declination", "0"}, dir.path(), input);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err.substr(0, 13 + message.size()), "veldaro-aim: " + message) << run.err;
    }
}

TEST_F(BatchRuns, AMissingSitesFileIsBadData) {
    const ProgramRun run = aim({"--sites", "none.csv", "--list", "three.lst", "--declination", "0"}, dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find("none.csv: cannot open"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// As a spreadsheet saves it: a byte-order mark before the header, CR LF,
// an empty line at the end.
TEST_F(BatchRuns, ASpreadsheetsCsvIsRead) {
    const ProgramRun run = aim({"--sites", "-", "--list", "three.lst", "--format", "csv", "--declination", "0"},
                               dir.path(), "\xEF\xBB\xBFname,latitude,longitude\r\nA,10,10\r\n\r\nB,20,20\r\n\r\n");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 2 * 3);
    EXPECT_NE(run.out.find("\nB,20.000000"), std::string::npos) << run.out;
}

// JSON Lines: one whole document per site, in input order.
TEST_F(BatchRuns, JsonIsOneDocumentPerSiteLine) {
    const ProgramRun run = aim({"--sites", "-", "--list", "three.lst", "--format", "json", "--declination", "1"},
                               dir.path(), "name,latitude,longitude,height\nA,10,10,\nB,-20,30,100\n");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<nlohmann::json> docs;
    for (std::string line; std::getline(lines, line);) docs.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0]["site"]["name"], "A");
    EXPECT_EQ(docs[1]["site"]["name"], "B");
    EXPECT_EQ(docs[1]["site"]["height_m"], 100.0);
    EXPECT_EQ(docs[1]["site"]["declination"], 1.0);
    EXPECT_EQ(docs[1]["satellites"].size(), 3u);
    EXPECT_EQ(docs[1]["satellites"][2]["satellite"], "INTELSAT 34");
}

}  // namespace
}  // namespace veldaro::aim
