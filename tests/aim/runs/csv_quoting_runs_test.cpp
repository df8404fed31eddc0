// The names in veldaro-aim's csv, through the real binary, quoted as RFC 4180
// says (section 2): a field holding a comma, a double quote, a carriage
// return or a line feed is enclosed in double quotes, a double quote inside
// one is doubled, and spaces are part of a field, kept and not quoted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/column_names.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace columns = veldaro::aim::testing::columns;

const std::string HEADER = columns::CSV_HEADING_LINE;
// The fields after the site's name, for 35 N, 106 W, 0 m, declination 0.
const std::string SITE_FIELDS = ",35.000000,-106.000000,0.0,0.00,given,";

struct QuotingCase {
    const char* what;
    std::string name;
    std::string field;  // the bytes the csv must hold for it
};

const QuotingCase CASES[] = {
    {"plain", "HOME", "HOME"},
    {"a comma", "SES, ONE", "\"SES, ONE\""},
    {"a quote", "THREE \"3\"", "\"THREE \"\"3\"\"\""},
    {"only a quote", "\"", "\"\"\"\""},
    {"a line feed", "TWO\nLINES", "\"TWO\nLINES\""},
    {"a carriage return", "TWO\rLINES", "\"TWO\rLINES\""},
    {"leading blanks", "  LEAD", "  LEAD"},
    {"a trailing blank", "TRAIL ", "TRAIL "},
};

TEST(CsvQuotingRuns, TheSitesNameFromTheCommandLine) {
    for (const QuotingCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = aim({"--site", "35,-106", "--name", c.name, "--sat", "101W", "--declination", "0",
                                    "--format", "csv"});
        ASSERT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.out.substr(0, HEADER.size() + c.field.size() + SITE_FIELDS.size() + 5),
                  HEADER + c.field + SITE_FIELDS + "101W,");
    }
}

// A sites file is csv too: its quoted names come back out quoted the same.
TEST(CsvQuotingRuns, TheSitesNameFromASitesFile) {
    const ProgramRun run = aim({"--sites", "-", "--sat", "101W", "--declination", "0", "--format", "csv"}, "/",
                               "\"A \"\"B\"\", C\",35,-106\n\"TWO\nLINES\",35,-106\n  LEAD,35,-106\n");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::string rest = "101W,-101.00,171.32,49.02,171.32,-7.14,37135.1,true,,123.869\n";
    EXPECT_EQ(run.out, HEADER + "\"A \"\"B\"\", C\"" + SITE_FIELDS + rest + "\"TWO\nLINES\"" + SITE_FIELDS + rest +
                           "  LEAD" + SITE_FIELDS + rest);
}

// The satellite's name from a list: the list quotes a name to keep its comma
// or its leading blanks, and a quote inside an unquoted name stays.
TEST(CsvQuotingRuns, TheSatellitesNameFromTheList) {
    TempDirectory dir;
    write_file(dir.path() / "names.lst", "101,\"SES, ONE\"\r\n102,\"  TWO\"\r\n103,THREE \"3\"\r\n");
    const ProgramRun run =
        aim({"--site", "35,-106", "--declination", "0", "--list", "names.lst", "--format", "csv"}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> satellite_fields = {"\"SES, ONE\",-101.00,", "  TWO,-102.00,",
                                                       "\"THREE \"\"3\"\"\",-103.00,"};
    std::size_t at = HEADER.size();
    ASSERT_EQ(run.out.substr(0, at), HEADER);
    for (const std::string& field : satellite_fields) {
        SCOPED_TRACE(field);
        const std::string prefix = SITE_FIELDS + field;
        ASSERT_EQ(run.out.substr(at, prefix.size()), prefix);
        at = run.out.find('\n', at) + 1;
    }
    EXPECT_EQ(at, run.out.size());
}

}  // namespace
}  // namespace veldaro::aim
