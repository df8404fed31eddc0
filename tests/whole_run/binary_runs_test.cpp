// The real program in a pipe: answers on standard input, the plain-text
// screens on standard output, the printer as a file, the report file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/program_flow.hpp"
#include "dialogue/site_entry.hpp"
#include "report/report_destinations.hpp"
#include "satlist/satellite_list.hpp"
#include "support/binary_run.hpp"
#include "support/file_fixtures.hpp"
#include "whole_run/expected_report.hpp"

namespace veldaro::testing {
namespace {

using Rows = std::vector<std::string>;

// The pipe log: each row as it was left, blanks at its end dropped, and a
// form feed line where a screen with text was cleared.
std::string pipe_log(const std::vector<Rows>& screens) {
    std::string log;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (i > 0) log += "\f\n";
        for (std::string row : screens[i]) {
            row.erase(row.find_last_not_of(' ') + 1);
            log += row + "\n";
        }
    }
    return log;
}

Rows title_rows() {
    Rows rows(20);
    rows[1] = TITLE_LINE;
    rows[3] = AUTHOR_LINE;
    rows[5] = CONTRIBUTOR_LINE;
    rows[9] = std::string(24, ' ') + "Version 2.0";
    rows[11] = std::string(24, ' ') + "August 9, 1994";
    rows[19] = std::string(24, ' ') + std::string(TITLE_PROMPT);
    return rows;
}

Rows site_rows(const std::string& choice) {
    return {"ENTER A NAME FOR YOUR DISH SITE OR EARTH STATION? HOME",
            "ENTER LATITUDE IN DEGREES,MIN,SEC: 35,5,0",
            "ENTER LONGITUDE IN DEGREES,MIN,SEC: 106,37,0",
            "ENTER MAGNETIC DECLINATION IN DEGREES? 10",
            "",
            std::string(CHOICE_PROMPT) + "? " + choice};
}

const Rows END_ROWS = {"", "", "", std::string(THANKS_LINE), "", std::string(FEEDBACK_LINE),
                       std::string(CONTACT_LINE)};

class PipedRun : public ::testing::Test {
protected:
    PipedRun() { write_file(directory.path() / "SATELLIT.LST", EXAMPLE_LIST); }

    BinaryRun run(std::string_view input, const BinaryOptions& options = {}) {
        BinaryRun result = run_binary(VELDARO_BINARY, directory.path(), input, options);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exit_status, 0);
        return result;
    }

    TempDirectory directory;
};

TEST_F(PipedRun, ToTheScreen) {
    const BinaryRun result = run(std::string(EXAMPLE_SITE_KEYS) + "D\n\n");
    Rows report = joined({EXAMPLE_SITE_BLOCK, HEADINGS, EXAMPLE_ROWS});
    report.insert(report.end(), {"", "", std::string(CLOSING_PROMPT)});
    EXPECT_EQ(result.output, pipe_log({title_rows(), site_rows("D"), report, END_ROWS}));
}

TEST_F(PipedRun, ToThePrinter) {
    const auto printer = directory.path() / "printer.out";
    const BinaryRun result =
        run(std::string(EXAMPLE_SITE_KEYS) + "P\n\n", {.environment = {{"VELDARO_LPT1", printer.string()}}});
    const Rows status = {PRINTING_MESSAGE, "", DONE_PRINTING_MESSAGE, "", "",
                         std::string(CLOSING_PROMPT)};
    EXPECT_EQ(result.output, pipe_log({title_rows(), site_rows("P"), status, END_ROWS}));
    EXPECT_EQ(read_file(printer), EXAMPLE_REPORT);
}

TEST_F(PipedRun, ToAFile) {
    const BinaryRun result = run(std::string(EXAMPLE_SITE_KEYS) + "W\nreport.txt\n\n");
    Rows asked = site_rows("W");
    asked.insert(asked.end(), {"", FILE_NAME_REQUEST, std::string(FILE_NAME_PROMPT) + "? report.txt"});
    const Rows status = {WRITING_MESSAGE, "", DONE_WRITING_MESSAGE, "", "",
                         std::string(CLOSING_PROMPT)};
    EXPECT_EQ(result.output, pipe_log({title_rows(), asked, status, END_ROWS}));
    EXPECT_EQ(read_file(directory.path() / "REPORT.TXT"), EXAMPLE_REPORT);
}

// The end of the input is a break: the run ends where it stands, without a
// message, and the unanswered prompt is the last row of the log.
TEST_F(PipedRun, EndOfInputMidDialogueEndsQuietly) {
    const BinaryRun result = run("\nHOME\n");
    EXPECT_EQ(result.output,
              pipe_log({title_rows(),
                        {"ENTER A NAME FOR YOUR DISH SITE OR EARTH STATION? HOME", LATITUDE_PROMPT}}));
}

TEST_F(PipedRun, AnErrorReportIsTheLastRow) {
    std::filesystem::remove(directory.path() / "SATELLIT.LST");
    const BinaryRun result = run(std::string(EXAMPLE_SITE_KEYS) + "D\n\n");
    Rows report = joined({EXAMPLE_SITE_BLOCK, HEADINGS});
    report.insert(report.end(), {"", "Error 53  at pgm-ctr: " + std::to_string(PLACE_SATLIST_OPEN)});
    EXPECT_EQ(result.output, pipe_log({title_rows(), site_rows("D"), report}));
}

// A reader of the screens that goes away ends nothing: the report is
// still written, and the exit status is 0.
TEST_F(PipedRun, AClosedOutputStillWritesTheReport) {
    BinaryOptions no_reader;
    no_reader.close_output = true;
    run(std::string(EXAMPLE_SITE_KEYS) + "W\nreport.txt\n\n", no_reader);
    EXPECT_EQ(read_file(directory.path() / "REPORT.TXT"), EXAMPLE_REPORT);
}

// The "87" setting picks the arithmetic unit and changes nothing shown.
TEST_F(PipedRun, TheEightySevenSettingChangesNoOutput) {
    for (const char* setting : {"N", "Y"}) {
        SCOPED_TRACE(setting);
        const BinaryRun result =
            run(std::string(EXAMPLE_SITE_KEYS) + "W\nr.txt\n\n", {.environment = {{"87", setting}}});
        EXPECT_EQ(read_file(directory.path() / "R.TXT"), EXAMPLE_REPORT);
        EXPECT_NE(result.output.find(DONE_WRITING_MESSAGE), std::string::npos);
    }
}

}  // namespace
}  // namespace veldaro::testing
