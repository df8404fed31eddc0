// The real program in a pipe: answers on standard input, the plain-text
// screens on standard output, the printer as a file, the report file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "satlist/satellite_list.hpp"
#include "support/binary_run.hpp"
#include "support/file_fixtures.hpp"
#include "support/system_words.hpp"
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
    rows[1] = words::TITLE_LINE;
    rows[3] = words::AUTHOR_LINE;
    rows[5] = words::CONTRIBUTOR_LINE;
    rows[9] = std::string(24, ' ') + words::VERSION_LINE;
    rows[11] = std::string(24, ' ') + words::DATE_LINE;
    rows[19] = std::string(24, ' ') + words::TITLE_PROMPT;
    return rows;
}

Rows site_rows(const std::string& choice) {
    return {words::SITE_NAME_ASKED + "HOME",
            words::LATITUDE_ASKED + "35,5,0",
            words::LONGITUDE_ASKED + "106,37,0",
            words::DECLINATION_ASKED + "10",
            "",
            words::CHOICE_ASKED + choice};
}

const Rows END_ROWS = {"", "", "", words::THANKS_LINE, "", words::FEEDBACK_LINE,
                       words::CONTACT_LINE};

class PipedRun : public ::testing::Test {
protected:
    PipedRun() { write_file(directory.path() / "SATELLIT.LST", EXAMPLE_LIST); }

    // A run that ends with `status`: 0 after the closing screen or a break,
    // the error's number after an error report.
    BinaryRun run(std::string_view input, const BinaryOptions& options = {}, int status = 0) {
        BinaryRun result = run_binary(VELDARO_BINARY, directory.path(), input, options);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exit_status, status);
        return result;
    }

    TempDirectory directory;
};

TEST_F(PipedRun, ToTheScreen) {
    const BinaryRun result = run(std::string(EXAMPLE_SITE_KEYS) + "D\n\n");
    Rows report = joined({EXAMPLE_SITE_BLOCK, HEADINGS, EXAMPLE_ROWS});
    report.insert(report.end(), {"", "", words::CLOSING_PROMPT});
    EXPECT_EQ(result.output, pipe_log({title_rows(), site_rows("D"), report, END_ROWS}));
}

TEST_F(PipedRun, ToThePrinter) {
    const auto printer = directory.path() / "printer.out";
    const BinaryRun result =
        run(std::string(EXAMPLE_SITE_KEYS) + "P\n\n", {.environment = {{"VELDARO_LPT1", printer.string()}}});
    const Rows status = {words::PRINTING_MESSAGE, "", words::DONE_PRINTING_MESSAGE,
                         "", "", words::CLOSING_PROMPT};
    EXPECT_EQ(result.output, pipe_log({title_rows(), site_rows("P"), status, END_ROWS}));
    EXPECT_EQ(read_file(printer), EXAMPLE_REPORT);
}

TEST_F(PipedRun, ToAFile) {
    const BinaryRun result = run(std::string(EXAMPLE_SITE_KEYS) + "W\nreport.txt\n\n");
    Rows asked = site_rows("W");
    asked.insert(asked.end(), {"", words::FILE_NAME_REQUEST,
                               words::FILE_NAME_ASKED + "report.txt"});
    const Rows status = {words::WRITING_MESSAGE, "", words::DONE_WRITING_MESSAGE,
                         "", "", words::CLOSING_PROMPT};
    EXPECT_EQ(result.output, pipe_log({title_rows(), asked, status, END_ROWS}));
    EXPECT_EQ(read_file(directory.path() / "REPORT.TXT"), EXAMPLE_REPORT);
}

// The end of the input is a break: the run ends where it stands, without a
// message, and the unanswered prompt is the last row of the log.
TEST_F(PipedRun, EndOfInputMidDialogueEndsQuietly) {
    const BinaryRun result = run("\nHOME\n");
    EXPECT_EQ(result.output,
              pipe_log({title_rows(),
                        {words::SITE_NAME_ASKED + "HOME", words::LATITUDE_ASKED}}));
}

TEST_F(PipedRun, AnErrorReportIsTheLastRow) {
    std::filesystem::remove(directory.path() / "SATELLIT.LST");
    const BinaryRun result = run(std::string(EXAMPLE_SITE_KEYS) + "D\n\n", {}, 53);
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

// The program stops the signal that a file-size limit raises: a write that
// starts at the limit fails instead of ending the process, so the report ends
// with the disk-full error at that write (the name cell of the second row),
// and the program ends through its error exit.
TEST_F(PipedRun, AFileSizeLimitIsADiskFullError) {
    const std::size_t limit = EXAMPLE_REPORT.find("SAT TWO");
    BinaryOptions limited;
    limited.file_size_limit = limit;
    const BinaryRun result = run(std::string(EXAMPLE_SITE_KEYS) + "W\nr.txt\n\n", limited, 61);
    EXPECT_EQ(read_file(directory.path() / "R.TXT"), EXAMPLE_REPORT.substr(0, limit));
    EXPECT_TRUE(result.output.ends_with("\nError 61  at pgm-ctr: 5114\n")) << result.output;
}

// The "87" setting picks the arithmetic unit and changes nothing shown.
TEST_F(PipedRun, TheEightySevenSettingChangesNoOutput) {
    for (const char* setting : {"N", "Y"}) {
        SCOPED_TRACE(setting);
        const BinaryRun result =
            run(std::string(EXAMPLE_SITE_KEYS) + "W\nr.txt\n\n", {.environment = {{"87", setting}}});
        EXPECT_EQ(read_file(directory.path() / "R.TXT"), EXAMPLE_REPORT);
        EXPECT_NE(result.output.find(words::DONE_WRITING_MESSAGE), std::string::npos);
    }
}

}  // namespace
}  // namespace veldaro::testing
