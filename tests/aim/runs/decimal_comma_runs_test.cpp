// --decimal-comma through the real binary: the csv a spreadsheet in de, fr,
// es, it or pt reads as numbers. pandas reads it with sep=';' and
// decimal=',' (data/decimal_comma_check.py) and must find the very table it
// reads from the plain csv: numbers equal, names and kept columns byte for
// byte, with ';', ',' and '"' in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/column_names.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::SOURCE;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::run_program;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

// An office's customers: names and a kept column holding the csv's
// delimiters and quotes, and one whose name looks like a number.
const std::string CUSTOMERS = "id,name,lat,lon,height\n"
                              "K-1;A,\"Müller; Hof\",52.52,13.405,34\n"
                              "\"K-2,B\",\"Café, \"\"Zur Post\"\"\",48.137,11.575,519\n"
                              "1.5,2.5,-33.9,18.42,12\n"
                              "K-4,Nowhere,-60,-150,0\n";

struct BatchCase {
    const char* what;
    std::vector<std::string> arguments;
    std::vector<std::string> text_columns;  // pandas reads these as text
};

const BatchCase BATCHES[] = {
    {"the pointing csv, two satellites",
     {"--format", "csv", "--sat", "19.2E", "--sat", "13E"},
     {"id", "site", "declination_source", "satellite"}},
    {"the summary, one row a customer", {"--format", "summary"}, {"id", "site", "satellite", "state"}},
    {"four jobs, --visible leaving a customer a row without a satellite",
     {"--format", "csv", "--sat", "19.2E", "--visible", "--jobs", "4"},
     {"id", "site", "declination_source", "satellite", "visible"}},
};

TEST(DecimalCommaRuns, PandasReadsTheTableOfThePlainCsv) {
    const TempDirectory dir;
    write_file(dir.path() / "customers.csv", CUSTOMERS);
    for (const BatchCase& c : BATCHES) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> run_of = with({"--sites", "customers.csv", "--keep", "id"}, c.arguments);
        const ProgramRun plain = aim(run_of, dir.path());
        const ProgramRun comma = aim(with(run_of, {"--decimal-comma"}), dir.path());
        ASSERT_EQ(plain.exit_status, 0) << plain.err;
        ASSERT_EQ(comma.exit_status, 0) << comma.err;
        write_file(dir.path() / "plain.csv", plain.out);
        write_file(dir.path() / "comma.csv", comma.out);
        const ProgramRun check = run_program(
            "/usr/bin/python3",
            with({"-B", (SOURCE / "tests" / "aim" / "data" / "decimal_comma_check.py").string(), "plain.csv", "comma.csv"},
                 c.text_columns),
            dir.path());
        EXPECT_EQ(check.exit_status, 0) << check.out << check.err;
    }
}

// The bytes as the man page words them: ';' between fields, ',' in the
// numbers, a name quoted for its ';' and a name that looks like a number
// kept as it is.
TEST(DecimalCommaRuns, TheRowsSpelledOut) {
    const TempDirectory dir;
    write_file(dir.path() / "customers.csv", CUSTOMERS);
    const ProgramRun run = aim({"--sites", "customers.csv", "--keep", "id", "--sat", "19.2E", "--declination", "0",
                                "--format", "csv", "--decimal-comma"},
                               dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = veldaro::aim::testing::lines_of(run.out);
    ASSERT_EQ(lines.size(), 5U);
    std::string heading = "id," + veldaro::aim::testing::columns::csv_heading();
    std::replace(heading.begin(), heading.end(), ',', ';');  // no name holds a comma
    EXPECT_EQ(lines[0], heading);
    EXPECT_TRUE(lines[1].starts_with("\"K-1;A\";\"Müller; Hof\";52,520000;13,405000;34,0;0,00;given;")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("\"K-2,B\";\"Café, \"\"Zur Post\"\"\";48,137000;11,575000;519,0;")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("1.5;2.5;-33,900000;18,420000;12,0;")) << lines[3];
}

// The program reads its own decimal-comma csv back as a sites file: the
// same rows as from its plain csv.
TEST(DecimalCommaRuns, ItsOwnDecimalCommaCsvReadsBack) {
    const TempDirectory dir;
    write_file(dir.path() / "customers.csv", CUSTOMERS);
    const std::vector<std::string> first = {"--sites", "customers.csv", "--keep", "id", "--sat", "19.2E", "--format", "csv"};
    const ProgramRun plain = aim(first, dir.path());
    const ProgramRun comma = aim(with(first, {"--decimal-comma"}), dir.path());
    ASSERT_EQ(comma.exit_status, 0) << comma.err;
    write_file(dir.path() / "plain.csv", plain.out);
    write_file(dir.path() / "comma.csv", comma.out);
    const std::vector<std::string> again = {"--keep", "id", "--sat", "13E", "--format", "csv"};
    const ProgramRun from_plain = aim(with({"--sites", "plain.csv"}, again), dir.path());
    const ProgramRun from_comma = aim(with({"--sites", "comma.csv"}, again), dir.path());
    ASSERT_EQ(from_comma.exit_status, 0) << from_comma.err;
    EXPECT_EQ(from_comma.out, from_plain.out);
    EXPECT_NE(from_plain.out.find("Müller; Hof"), std::string::npos) << from_plain.out;
}

TEST(DecimalCommaRuns, OneSiteAlone) {
    const ProgramRun run = aim({"--site", "35,-106", "--name", "A;B", "--sat", "101W", "--declination", "0", "--format",
                                "csv", "--decimal-comma"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = veldaro::aim::testing::lines_of(run.out);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(lines[0].starts_with("site;latitude;longitude;height_m;")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("\"A;B\";35,000000;-106,000000;0,0;0,00;given;101W;-101,00;")) << lines[1];
}

// Only the pointing's csv has the form; any other output is refused, naming
// what to type.
TEST(DecimalCommaRuns, OtherOutputsAreRefused) {
    const std::vector<std::vector<std::string>> refused = {
        {"--format", "json"}, {"--format", "table"}, {"--format", "summary-json"}, {"--format", "csv", "--sun-outage", "2030"}};
    for (const std::vector<std::string>& more : refused) {
        SCOPED_TRACE(more[1]);
        const ProgramRun run = aim(with({"--site", "35,-106", "--decimal-comma"}, more));
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_NE(run.err.find("--decimal-comma: give --format csv or summary"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace veldaro::aim
