// The csv's columns as each option brings them: the heading, as the man page
// names the columns (column_names.hpp), and every row with a field under each
// name, the row of a site that sees none of its satellites too.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/column_names.hpp"
#include "aim/csv_rows.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::csv_fields;
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
namespace columns = veldaro::aim::testing::columns;

// One run of the csv: the options added to the common arguments, and the whole heading line
// expected back. The text in what only labels a failure, through SCOPED_TRACE.
struct ColumnsCase {
    const char* what;
    std::vector<std::string> options;
    std::string heading;
};

// Appends the groups in the order given and drops no duplicates. That order matters, since the
// heading made from the result is compared as one string. The groups come as pointers, so they
// must outlive the call.
columns::Names joined(std::initializer_list<const columns::Names*> groups) {
    columns::Names names;
    for (const columns::Names* g : groups) names.insert(names.end(), g->begin(), g->end());
    return names;
}

// Shared by both tests, so a new option added here is checked for rows with satellites and for the
// row without any. The headings are built during static initialisation, before main runs.
const std::vector<ColumnsCase> CASES = {
    {"none", {}, columns::csv_heading()},
    {"feet", {"--units", "imperial"}, columns::csv_heading("ft")},
    {"obstacle", {"--obstacle", "30"}, columns::csv_heading("m", {"max_obstacle"})},
    {"obstacle height in feet", {"--obstacle-height", "10", "--units", "imperial"},
     columns::csv_heading("ft", {"min_obstacle_distance"})},
    {"both obstacles", {"--obstacle", "30", "--obstacle-height", "10"},
     columns::csv_heading("m", {"max_obstacle", "min_obstacle_distance"})},
    {"skew view", {"--skew-view", "front"}, columns::csv_heading("m", {}, columns::SKEW_VIEW)},
    {"pol offset", {"--pol-offset", "101W=-7"}, columns::csv_heading("m", {}, columns::POL_OFFSETS)},
    {"offset dish", {"--dish-offset", "22"}, columns::csv_heading("m", {}, columns::OFFSET_DISH)},
    {"motor mount", {"--mount", "motor"}, columns::csv_heading("m", {}, columns::MOTOR_MOUNT)},
    {"sun aim", {"--sun-aim"}, columns::csv_heading("m", {}, columns::SUN_AIM)},
    {"obstacle, motor and sun aim", {"--obstacle", "30", "--mount", "motor", "--sun-aim", "--units", "imperial"},
     columns::csv_heading("ft", {"max_obstacle"}, joined({&columns::MOTOR_MOUNT, &columns::SUN_AIM}))},
};

// Two --sat options, so a run gives two rows under its heading. The case's options are appended
// after these.
const std::vector<std::string> ALBUQUERQUE = {"--site",        "35.0833,-106.6167", "--height", "1600", "--list",
                                              SHIPPED_LIST,    "--sat",             "101W",     "--sat", "60W",
                                              "--declination", "0",                 "--date",   "2026-03-20",
                                              "--format",      "csv"};

TEST(CsvColumnsRuns, EachOptionBringsItsColumnsAndEveryRowHasAFieldUnderEachName) {
    for (const ColumnsCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = aim(with(ALBUQUERQUE, c.options));
        // A failed ASSERT returns from the whole test, so the cases after this one are not run.
        ASSERT_EQ(run.exit_status, 0) << run.err;
        const std::vector<std::string> lines = lines_of(run.out);
        // The heading and one row for each --sat: 1 + 2 = 3.
        ASSERT_EQ(lines.size(), 3u) << run.out;
        EXPECT_EQ(lines[0], c.heading);
        const std::size_t names = csv_fields(lines[0]).size();
        // Starts at 1 to pass over the heading, whose own field count is the measure for the rows.
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(csv_fields(lines[i]).size(), names) << lines[i];
    }
}

// Under --visible a site with nothing above 89 degrees keeps its row: the
// site's six fields, "none visible" under visible and nothing under the rest.
TEST(CsvColumnsRuns, ASiteSeeingNoneKeepsARowWithAnEmptyFieldUnderEachOtherName) {
    for (const ColumnsCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = aim(with(with(ALBUQUERQUE, c.options), {"--visible", "--min-elevation", "89"}));
        // Seeing no satellite is a result and not an error, so the status is still 0.
        ASSERT_EQ(run.exit_status, 0) << run.err;
        const std::vector<std::string> lines = lines_of(run.out);
        ASSERT_EQ(lines.size(), 2u) << run.out;
        EXPECT_EQ(lines[0], c.heading);
        const std::vector<std::string> names = csv_fields(lines[0]);
        const std::vector<std::string> fields = csv_fields(lines[1]);
        // Must be an ASSERT: the loop below indexes fields by the positions of names, and a
        // shorter row would be read past its end.
        ASSERT_EQ(fields.size(), names.size()) << lines[1];
        // Starts after the site's own columns, which stay filled in this row. Under --obstacle,
        // for example, max_obstacle is in the heading but its field here must be empty.
        for (std::size_t i = columns::site_columns().size(); i < names.size(); ++i) {
            EXPECT_EQ(fields[i], names[i] == "visible" ? "none visible" : "") << names[i];
        }
        // Without this count the loop would also pass for a heading that lacks visible, as it
        // would then expect just empty fields.
        EXPECT_EQ(std::count(names.begin(), names.end(), "visible"), 1);
    }
}

}  // namespace
}  // namespace veldaro::aim
