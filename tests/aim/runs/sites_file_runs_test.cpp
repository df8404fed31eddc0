// Sites files as spreadsheets and other programs export them, through the
// real binary. Each expected row is the one the program gives for the same
// site given alone with --site, --name and --height.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace columns = veldaro::aim::testing::columns;

const std::string HEADER = columns::CSV_HEADING_LINE;

// A customer list as a spreadsheet exports it: a byte-order mark, CR LF,
// empty columns at the end, quoted commas, quotes and a line end in a
// quoted field, a blank line, a row of empty fields, and one bad row (line 6).
constexpr const char* CUSTOMERS =
    "\xEF\xBB\xBFid,Name,Address,Latitude,Longitude,Height (m),Phone,,\r\n"
    "1001,Smith,\"12 Main St, Springfield\",35.0844,-106.6504,1600,555-0100,,\r\n"
    "\r\n"
    ",,,,,,,\r\n"
    "1002,\"Jones, A\",\"1 \"\"Quoted\"\" Rd\",51.4779,-0.0015,,555-0101\r\n"
    "1003,Bad,Nowhere,95,10,,\r\n"
    "1004,Last,\"Flat 2\r\nHigh St\",-33.9,151.2,10,\r\n";

class SitesFileRuns : public ::testing::Test {
protected:
    void SetUp() override { write_file(dir.path() / "two.lst", "101,SES-1\n139,AMC-11\n"); }

    ProgramRun run_with(const std::vector<std::string>& more, std::string_view input = {}) const {
        return aim(with({"--list", "two.lst", "--declination", "2"}, more), dir.path(), input);
    }
    ProgramRun batch(const std::vector<std::string>& more, std::string_view input = {}) const {
        return run_with(with({"--format", "csv"}, more), input);
    }
    // The site's records as a run of that site alone writes them, without the header.
    std::string alone(const std::string& position, const std::string& name, const std::string& height = "0") const {
        const ProgramRun run = batch({"--site", position, "--name", name, "--height", height});
        EXPECT_EQ(run.exit_status, 0) << run.err;
        return run.out.substr(HEADER.size());
    }
    // Each record of `records` with `prefix` before it.
    static std::string prefixed(const std::string& prefix, const std::string& records) {
        std::string out;
        for (const std::string& line : lines_of(records)) out += prefix + line + "\n";
        return out;
    }

    TempDirectory dir;
};

TEST_F(SitesFileRuns, ACustomerExportKeepsGoingWithEachRowJoinedToItsId) {
    write_file(dir.path() / "customers.csv", CUSTOMERS);
    const std::string expected = "id," + HEADER + prefixed("1001,", alone("35.0844,-106.6504", "Smith", "1600")) +
                                 prefixed("1002,", alone("51.4779,-0.0015", "Jones, A")) +
                                 prefixed("1004,", alone("-33.9,151.2", "Last", "10"));
    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(jobs);
        const ProgramRun run = batch({"--sites", "customers.csv", "--keep-going", "--keep", "id", "--jobs", jobs});
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err,
                  "veldaro-aim: customers.csv:6: row 6 (1003): latitude '95': 95.0000 degrees is beyond 90; "
                  "swapped? column 'Longitude' holds '10': choose the columns with --columns lat=5,lon=4\n"
                  "veldaro-aim: customers.csv: 1 row skipped for the errors above\n");
    }
}

// A row the csv cannot be read in is skipped like a row of wrong numbers,
// and the errors come in the order of their lines; a quote left open
// takes the rest of the file, and stops the run.
TEST_F(SitesFileRuns, KeepingGoingPassesOverRowsThatCannotBeRead) {
    const std::string rows = "name,lat,lon\nA,10,20\n\"B\"x,1,2\nC,95,0\nD,-30,-40\n";
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        const ProgramRun run = batch({"--sites", "-", "--keep-going", "--jobs", jobs}, rows);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, HEADER + alone("10,20", "A") + alone("-30,-40", "D"));
        EXPECT_EQ(run.err,
                  "veldaro-aim: stdin:3: text after the closing quote of a field\n"
                  "veldaro-aim: stdin:4: row 4 (C): latitude '95': 95.0000 degrees is beyond 90; swapped? column "
                  "'lon' holds '0': choose the columns with --columns lat=3,lon=2\n"
                  "veldaro-aim: stdin: 2 rows skipped for the errors above\n");
    }
    const ProgramRun open = batch({"--sites", "-", "--keep-going"}, "name,lat,lon\nA,95,0\nB,10,20\n\"C,1,2\n");
    EXPECT_EQ(open.exit_status, 1);
    EXPECT_EQ(open.out, HEADER + alone("10,20", "B"));
    EXPECT_EQ(lines_of(open.err).back(), "veldaro-aim: stdin:4: a quoted field is never closed (after 1 row skipped)");
    const ProgramRun header = batch({"--sites", "-", "--keep-going"}, "\"name\"x,lat,lon\nA,10,20\n");
    EXPECT_EQ(header.exit_status, 1);
    EXPECT_EQ(header.out, "");
    EXPECT_EQ(header.err, "veldaro-aim: stdin:1: text after the closing quote of a field\n");
}

TEST_F(SitesFileRuns, WithoutKeepGoingTheBadRowStopsTheRunAfterTheRowsBeforeIt) {
    write_file(dir.path() / "customers.csv", CUSTOMERS);
    const ProgramRun run = batch({"--sites", "customers.csv", "--keep", "Phone,Address"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "veldaro-aim: customers.csv:6: row 6 (1003): latitude '95': 95.0000 degrees is beyond 90; "
                       "swapped? column 'Longitude' holds '10': choose the columns with --columns lat=5,lon=4\n");
    EXPECT_EQ(run.out, "Phone,Address," + HEADER +
                           prefixed("555-0100,\"12 Main St, Springfield\",",
                                    alone("35.0844,-106.6504", "Smith", "1600")) +
                           prefixed("555-0101,\"1 \"\"Quoted\"\" Rd\",", alone("51.4779,-0.0015", "Jones, A")));
    // A row the csv cannot be read in, in the same block as the good row before it.
    const ProgramRun unreadable = batch({"--sites", "-"}, "name,lat,lon\nA,10,20\n\"B\"x,1,2\nC,1,2\n");
    EXPECT_EQ(unreadable.exit_status, 1);
    EXPECT_EQ(unreadable.out, HEADER + alone("10,20", "A"));
    EXPECT_EQ(unreadable.err, "veldaro-aim: stdin:3: text after the closing quote of a field\n");
}

// Not even the csv header: a script sees an empty output and the status.
TEST_F(SitesFileRuns, AFileWhoseFirstRowIsBadWritesNothing) {
    for (const char* input : {"name,lat,lon\nBad,95,0\nGood,10,10\n", "Bad,10,west\nGood,10,10\n"}) {
        SCOPED_TRACE(input);
        const ProgramRun run = batch({"--sites", "-"}, input);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    }
    const ProgramRun all_bad = batch({"--sites", "-", "--keep-going"}, "name,lat,lon\nA,95,0\nB,10,200\n");
    EXPECT_EQ(all_bad.exit_status, 1);
    EXPECT_EQ(all_bad.out, "");
    EXPECT_EQ(lines_of(all_bad.err).back(), "veldaro-aim: stdin: 2 rows skipped for the errors above");
}

TEST_F(SitesFileRuns, ASemicolonFileWithDecimalCommasReadsAsTheCommaOne) {
    const std::string expected =
        HEADER + alone("51.4779,-0.0015", "Greenwich", "45.72") + alone("-33.9,151.2", "Sydney, NSW");
    const std::string semicolons = "Name;Latitude;Longitude;Height_ft\nGreenwich;51,4779;-0,0015;150\n"
                                   "\"Sydney, NSW\";-33,9;151,2;\n";
    EXPECT_EQ(batch({"--sites", "-"}, semicolons).out, expected);
    // No header: the delimiter is still the one the first line uses most.
    const std::string headerless = "Greenwich;51,4779;-0,0015;45,72\n\"Sydney, NSW\";-33,9;151,2;\n";
    EXPECT_EQ(batch({"--sites", "-"}, headerless).out, expected);
    const std::string tabs = "name\tlat\tlon\theight_m\nGreenwich\t51.4779\t-0.0015\t45.72\n"
                             "Sydney, NSW\t-33.9\t151.2\t\n";
    EXPECT_EQ(batch({"--sites", "-"}, tabs).out, expected);
    EXPECT_EQ(batch({"--sites", "-", "--delimiter", "tab"}, tabs).out, expected);
}

TEST_F(SitesFileRuns, TheDelimiterIsTheOneTheFirstLineUsesMost) {
    const std::pair<std::string, std::string> cases[] = {
        {"Smith; J,35,-106\n", "Smith; J"},           // two commas, one semicolon
        {"\"Smith, J\";35;-106\n", "Smith, J"},       // a quoted comma does not count
        {"Smith, J, Jr\t35\t-106\n", "Smith, J, Jr"},  // a tab wins a tie
        {"\n\nSmith;35,5;-106,5\n", "Smith"},         // the first line that is not empty
    };
    for (const auto& [input, name] : cases) {
        SCOPED_TRACE(input);
        const ProgramRun run = run_with({"--sites", "-", "--format", "json"}, input);
        ASSERT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(nlohmann::json::parse(run.out)["site"]["name"], name);
    }
}

TEST_F(SitesFileRuns, BlankRowsAndEmptyTrailingColumnsArePassedOver) {
    const ProgramRun run = batch({"--sites", "-"}, "A,10,20,100,,,\n,,,\n  \nB,-30,-40,,\t,\n");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, HEADER + alone("10,20", "A", "100") + alone("-30,-40", "B"));
}

// The same two sites under each header a spreadsheet or a GPS tool may give.
TEST_F(SitesFileRuns, RenamedHeadersAreRead) {
    const std::string expected = HEADER + alone("10,20", "A", "100") + alone("-30,-40", "B");
    const char* headers[] = {
        "name,latitude,longitude,height_m",
        "Site,Lat,Lon,Height (m)",
        "CUSTOMER , LAT , LNG , ALT",
        "Phone,long,lat,Altitude,id",
    };
    for (const char* h : headers) {
        SCOPED_TRACE(h);
        const bool reordered = std::string(h).rfind("Phone", 0) == 0;
        const std::string rows =
            reordered ? "555,20,10,100,A\n556,-40,-30,,B\n" : "A,10,20,100\nB,-30,-40,\n";
        const ProgramRun run = batch({"--sites", "-"}, std::string(h) + "\n" + rows);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
}

TEST_F(SitesFileRuns, ColumnsAreChosenByNumberOrHeaderName) {
    const std::string expected = HEADER + alone("10,20", "A", "100") + alone("-30,-40", "B");
    const std::string with_header = "Ref,Y,X,Elev,Who\nr1,10,20,100,A\nr2,-30,-40,,B\n";
    EXPECT_EQ(batch({"--sites", "-", "--columns", "name=5,lat=2,lon=3,height=4", "--skip-rows", "1"}, with_header).out,
              expected);
    EXPECT_EQ(batch({"--sites", "-", "--columns", "name=who,lat=Y,lon=x,height=ELEV"}, with_header).out, expected);
    const std::string headerless = "r1,10,20,100,A\nr2,-30,-40,,B\n";
    EXPECT_EQ(batch({"--sites", "-", "--columns", "name=5,lat=2,lon=3,height=4"}, headerless).out, expected);
    EXPECT_EQ(batch({"--sites", "-", "--columns", "name=5,lat=2,lon=3,height_ft=4"}, headerless).out,
              HEADER + alone("10,20", "A", "30.48") + alone("-30,-40", "B"));
}

// Columns chosen by number read the first row as a site, as the file
// without --columns is read: a row whose latitude does not read is refused
// at its line, never taken for a heading; only a row that names the
// latitude and longitude in words and holds none is one.
TEST_F(SitesFileRuns, ColumnsChosenByNumberReadTheFirstRowAsASite) {
    const std::string hint = "; columns chosen by number read the first row as a site: give --skip-rows 1 to pass "
                             "over a heading, or choose the columns by its names\n";
    const std::pair<std::string, std::string> cases[] = {
        {"A,51.5x,0\nB,10,20\n", "veldaro-aim: stdin:1: row 1 (A): latitude '51.5x': text left over: 'x'"},
        {"Ref,Y,X,Elev,Who\nr1,10,20,100,A\n", "veldaro-aim: stdin:1: row 1 (Ref): latitude 'Y': expected a number at 'Y'"},
    };
    for (const auto& [input, message] : cases) {
        SCOPED_TRACE(input);
        const ProgramRun run = batch({"--sites", "-", "--columns", "name=1,lat=2,lon=3"}, input);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, message + hint);
        EXPECT_EQ(run.out, "");
    }
    // Beyond 90: the same refusal as without --columns, swapped columns suggested.
    const ProgramRun beyond = batch({"--sites", "-", "--columns", "name=1,lat=2,lon=3"}, "A,95,0\nB,10,20\n");
    const ProgramRun plain = batch({"--sites", "-"}, "A,95,0\nB,10,20\n");
    EXPECT_EQ(beyond.exit_status, 1);
    EXPECT_EQ(lines_of(beyond.err).at(0).substr(0, 52), "veldaro-aim: stdin:1: row 1 (A): latitude '95': 95.0");
    EXPECT_EQ(beyond.err, plain.err);
    const ProgramRun named = batch({"--sites", "-", "--columns", "name=1,lat=2,lon=3"}, "name,lat,lon\nA,10,20\n");
    EXPECT_EQ(named.out, HEADER + alone("10,20", "A"));
}

// A line of blanks and tabs before the header is an empty row, and says
// nothing of the delimiter; a byte-order mark twice over (an export tool's
// own before the spreadsheet's) is read past as one is, the name column kept.
TEST_F(SitesFileRuns, BlankFirstLinesAndADoubledByteOrderMarkKeepTheHeader) {
    const std::string expected = HEADER + alone("35,-106", "A");
    for (const std::string input : {"\xEF\xBB\xBF\xEF\xBB\xBFname,lat,lon\r\nA,35,-106\r\n", "   \nname,lat,lon\nA,35,-106\n",
                                    " \t \r\n\t\nname,lat,lon\nA,35,-106\n", "\t\t\nname\tlat\tlon\nA\t35\t-106\n"}) {
        SCOPED_TRACE(input);
        const ProgramRun run = batch({"--sites", "-"}, input);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
}

// Its own output has a row for each satellite: read back, a site is
// worked out once, and the output is the same again.
TEST_F(SitesFileRuns, TheProgramsOwnCsvReadsBack) {
    write_file(dir.path() / "customers.csv", CUSTOMERS);
    const ProgramRun first = batch({"--sites", "customers.csv", "--keep-going", "--keep", "id"});
    write_file(dir.path() / "aims.csv", first.out);
    const ProgramRun again = batch({"--sites", "aims.csv", "--keep", "id"});
    EXPECT_EQ(again.exit_status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
    const ProgramRun plain = run_with({"--sites", "aims.csv", "--format", "json"});
    EXPECT_EQ(lines_of(plain.out).size(), 3u);
}

TEST_F(SitesFileRuns, KeptColumnsAreAFieldsObjectInJsonAndALineInTheTable) {
    write_file(dir.path() / "customers.csv", CUSTOMERS);
    const ProgramRun json =
        run_with({"--sites", "customers.csv", "--keep-going", "--keep", "id,address", "--format", "json"});
    const std::vector<std::string> docs = lines_of(json.out);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(docs[1])["fields"],
              nlohmann::json::parse(R"({"id": "1002", "Address": "1 \"Quoted\" Rd"})"));
    EXPECT_EQ(nlohmann::json::parse(docs[2])["fields"]["Address"], "Flat 2\r\nHigh St");
    const ProgramRun table = run_with({"--sites", "customers.csv", "--keep-going", "--keep", "id,7", "--format", "table"});
    const std::vector<std::string> lines = lines_of(table.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Site          Smith");
    EXPECT_EQ(lines[1], "Columns       id: 1001, Phone: 555-0100");
}

TEST_F(SitesFileRuns, AHeaderThatDoesNotFitStopsTheRunAtItsLine) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"stdin:1: column 4 'Height (yd)': 'yd' is no unit of a height (m, ft or km): give the height's column and "
         "unit with --columns, as height_m=4 or height_ft=4",
         {}},
        {"stdin:1: columns 2 and 4 both hold the latitude; choose one with --columns", {}},
        {"stdin:1: no column is named 'phone'; the header names name, lat, lon", {"--keep", "phone"}},
    };
    const char* inputs[] = {"name,lat,lon,Height (yd)\nA,1,2,3\n", "name,lat,lon,latitude\nA,1,2,3\n",
                            "name,lat,lon\nA,1,2\n"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        const ProgramRun run = batch(with({"--sites", "-", "--keep-going"}, cases[i].second), inputs[i]);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "veldaro-aim: " + cases[i].first + "\n");
    }
}

TEST_F(SitesFileRuns, WrongOptionsAreUsageErrors) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--sites", "-", "--columns", "lat"},
         "veldaro-aim: --columns 'lat': give FIELD=COLUMN for each column, as lat=4 or lat=Latitude"},
        {{"--sites", "-", "--keep", "id,"},
         "veldaro-aim: --keep 'id,': a column is missing: give its number (from 1) or its header name"},
        {{"--sites", "-", "--delimiter", "|"}, "veldaro-aim: --delimiter '|': give , ; or tab"},
        {{"--sites", "-", "--columns", "lat=99999999999999999999,lon=2"},
         "veldaro-aim: --columns 'lat=99999999999999999999,lon=2': column 99999999999999999999 is past the last a "
         "file can have, column 65537 of a line of 65536 bytes: give a column's number, counted from 1"},
        {{"--sites", "-", "--columns", "lat=3,lon=3"},
         "veldaro-aim: --columns 'lat=3,lon=3': lat=3 and lon=3 choose one column for the latitude and the longitude: "
         "give each its own column"},
        {{"--sites", "-", "--columns", "lat=3,lat=4"},
         "veldaro-aim: --columns 'lat=3,lat=4': lat=3 and lat=4 both choose the latitude: give it once"},
        {{"--site", "1,2", "--keep-going"}, "veldaro-aim: --keep-going requires --sites"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        const ProgramRun run = batch(args, "A,1,2\n");
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(lines_of(run.err).at(0), message);
    }
}

}  // namespace
}  // namespace veldaro::aim
