// Whole runs from the keys typed to what the operator gets: the worked
// example on each destination, and the paging of the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/system_words.hpp"
#include "support/whole_run.hpp"
#include "whole_run/expected_report.hpp"

namespace veldaro::testing {
namespace {

// The screen holding `lines` from row 1, as the console shows them: no
// blanks at the ends.
ScreenText screen_from(const std::vector<std::string>& lines, int cursor_row, int cursor_col) {
    ScreenText screen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& row = screen.rows.at(i);
        row = lines[i];
        row.erase(row.find_last_not_of(' ') + 1);
    }
    screen.cursor_row = cursor_row;
    screen.cursor_col = cursor_col;
    return screen;
}

void expect_screen(const ScreenText& got, const ScreenText& want) {
    EXPECT_EQ(got, want) << "got:\n" << describe(got) << "want:\n" << describe(want);
}

const ScreenText TITLE_SCREEN = make_screen(
    {{2, words::TITLE_LINE},
     {4, words::AUTHOR_LINE},
     {6, words::CONTRIBUTOR_LINE},
     {10, std::string(24, ' ') + words::VERSION_LINE},
     {12, std::string(24, ' ') + words::DATE_LINE},
     {20, std::string(24, ' ') + words::TITLE_PROMPT}},
    20, 64);

const ScreenText CHOICE_SCREEN = make_screen(
    {{1, words::SITE_NAME_ASKED + "HOME"},
     {2, words::LATITUDE_ASKED + "35,5,0"},
     {3, words::LONGITUDE_ASKED + "106,37,0"},
     {4, words::DECLINATION_ASKED + "10"},
     {6, words::CHOICE_ASKED}},
    6, 51);

const ScreenText END_SCREEN = make_screen(
    {{4, words::THANKS_LINE},
     {6, words::FEEDBACK_LINE},
     {7, words::CONTACT_LINE}},
    8, 1);

constexpr int CLOSING_PROMPT_END = 51;  // the cursor after the closing prompt

// The screen report's last lines, two empty rows and the closing prompt.
ScreenText at_closing_prompt(std::vector<std::string> lines, int cursor_row) {
    lines.insert(lines.end(), {"", "", words::CLOSING_PROMPT});
    return screen_from(lines, cursor_row, CLOSING_PROMPT_END);
}

TEST(WorkedExample, OnTheScreen) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    run.run(std::string(EXAMPLE_SITE_KEYS) + "D\n\n");

    ASSERT_EQ(run.prompts_shown(), 7u);
    expect_screen(run.screen_at_prompt(0), TITLE_SCREEN);
    expect_screen(run.screen_at_prompt(5), CHOICE_SCREEN);
    expect_screen(run.screen_at_prompt(6),
                  at_closing_prompt(joined({EXAMPLE_SITE_BLOCK, HEADINGS, EXAMPLE_ROWS}), 17));
    expect_screen(run.final_screen(), END_SCREEN);
    EXPECT_EQ(run.printer.calls(), 0u);
    EXPECT_EQ(run.keys.keys_left(), 0u);
}

TEST(WorkedExample, OnThePrinter) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    run.run(std::string(EXAMPLE_SITE_KEYS) + "p\n\n");

    EXPECT_EQ(run.printer.printed(), EXAMPLE_REPORT);
    ASSERT_EQ(run.prompts_shown(), 7u);
    expect_screen(run.screen_at_prompt(6),
                  make_screen({{1, words::PRINTING_MESSAGE},
                               {3, words::DONE_PRINTING_MESSAGE},
                               {6, words::CLOSING_PROMPT}},
                              6, CLOSING_PROMPT_END));
    expect_screen(run.final_screen(), END_SCREEN);
}

TEST(WorkedExample, InAFileNamedInLowerCase) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    run.run(std::string(EXAMPLE_SITE_KEYS) + "WRITE\n report.txt,OLD\n\n");

    ASSERT_TRUE(run.exists("REPORT.TXT"));
    EXPECT_FALSE(run.exists("report.txt"));
    EXPECT_EQ(run.file("REPORT.TXT"), EXAMPLE_REPORT);
    ASSERT_EQ(run.prompts_shown(), 8u);
    expect_screen(run.screen_at_prompt(6),
                  make_screen({{1, words::SITE_NAME_ASKED + "HOME"},
                               {2, words::LATITUDE_ASKED + "35,5,0"},
                               {3, words::LONGITUDE_ASKED + "106,37,0"},
                               {4, words::DECLINATION_ASKED + "10"},
                               {6, words::CHOICE_ASKED + "WRITE"},
                               {8, words::FILE_NAME_REQUEST},
                               {9, words::FILE_NAME_ASKED}},
                              9, 32));
    expect_screen(run.screen_at_prompt(7),
                  make_screen({{1, words::WRITING_MESSAGE},
                               {3, words::DONE_WRITING_MESSAGE},
                               {6, words::CLOSING_PROMPT}},
                              6, CLOSING_PROMPT_END));
    expect_screen(run.final_screen(), END_SCREEN);
    EXPECT_EQ(run.printer.calls(), 0u);
}

TEST(WorkedExample, AnExistingReportFileIsEmptiedFirst) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    write_file(run.directory.path() / "REPORT.TXT", std::string(5000, 'x'));
    run.run(std::string(EXAMPLE_SITE_KEYS) + "w\nreport.txt\n\n");
    EXPECT_EQ(run.file("REPORT.TXT"), EXAMPLE_REPORT);
}

// A report file name that is a device name sends the report there: the
// printer for LPT1: (in either case), the screen under the program's own
// message for SCRN:. No file is made.
TEST(WorkedExample, ToADeviceNamedAsTheFile) {
    const std::vector<std::string> on_screen = joined(
        {{words::WRITING_MESSAGE}, EXAMPLE_SITE_BLOCK, HEADINGS, EXAMPLE_ROWS, {"", words::DONE_WRITING_MESSAGE}});
    const ScreenText printed_closing = make_screen(
        {{1, words::WRITING_MESSAGE}, {3, words::DONE_WRITING_MESSAGE}, {6, words::CLOSING_PROMPT}}, 6,
        CLOSING_PROMPT_END);
    struct Case {
        const char* name;
        std::string printed;
        ScreenText closing;
    };
    const Case cases[] = {
        {"LPT1:", EXAMPLE_REPORT, printed_closing},
        {"lpt1:", EXAMPLE_REPORT, printed_closing},
        {"SCRN:", "", at_closing_prompt(on_screen, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.write_list(EXAMPLE_LIST);
        run.run(std::string(EXAMPLE_SITE_KEYS) + "W\n" + c.name + "\n\n");
        EXPECT_EQ(run.printer.printed(), c.printed);
        ASSERT_EQ(run.prompts_shown(), 8u);
        expect_screen(run.screen_at_prompt(7), c.closing);
        expect_screen(run.final_screen(), END_SCREEN);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.directory.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// A list of n satellites, all at 101 degrees west.
std::string list_of(int n) {
    std::string list;
    for (int k = 1; k <= n; ++k) list += "101,SAT " + std::to_string(k) + "\r\n";
    return list;
}

std::vector<std::string> rows_of(int first, int last) {
    std::vector<std::string> rows;
    for (int k = first; k <= last; ++k) {
        rows.push_back(report_row_text(" 101", "SAT " + std::to_string(k), " 170", " 48.8", " 160"));
    }
    return rows;
}

TEST(ScreenPaging, AnEmptyListShowsSiteAndHeadingsWithoutAPause) {
    WholeRun run;
    run.write_list("");
    run.run(std::string(EXAMPLE_SITE_KEYS) + "\n\n");

    ASSERT_EQ(run.prompts_shown(), 7u);
    expect_screen(run.screen_at_prompt(6), at_closing_prompt(joined({EXAMPLE_SITE_BLOCK, HEADINGS}), 14));
}

TEST(ScreenPaging, EighteenRowsPauseAndLeaveAnEmptyPage) {
    WholeRun run;
    run.write_list(list_of(18));
    run.run(std::string(EXAMPLE_SITE_KEYS) + "d\n\n\n");

    ASSERT_EQ(run.prompts_shown(), 8u);
    // The first page has scrolled: its site block is gone, the headings top
    // the window, and the prompt stands on row 24 below an empty line.
    std::vector<std::string> paused = joined({HEADINGS, rows_of(1, 18)});
    paused.insert(paused.end(), {"", words::PAGE_BREAK_PROMPT});
    expect_screen(run.screen_at_prompt(6), screen_from(paused, 24, 51));

    expect_screen(run.screen_at_prompt(7), at_closing_prompt(HEADINGS, 7));
}

TEST(ScreenPaging, TheNineteenthRowStandsUnderRepeatedHeadings) {
    WholeRun run;
    run.write_list(list_of(19));
    run.run(std::string(EXAMPLE_SITE_KEYS) + "D\n\n\n");

    ASSERT_EQ(run.prompts_shown(), 8u);
    expect_screen(run.screen_at_prompt(7), at_closing_prompt(joined({HEADINGS, rows_of(19, 19)}), 8));
}

// The printer and the file get one continuous report: no pause, no page
// break, no repeated headings.
TEST(ScreenPaging, PrinterAndFileNeverPause) {
    for (const int n : {0, 18, 19}) {
        const std::string report =
            "\r\n" + crlf_lines(joined({EXAMPLE_SITE_BLOCK, HEADINGS, rows_of(1, n)}));
        {
            SCOPED_TRACE("printer, " + std::to_string(n) + " satellites");
            WholeRun run;
            run.write_list(list_of(n));
            run.run(std::string(EXAMPLE_SITE_KEYS) + "P\n\n");
            EXPECT_EQ(run.printer.printed(), report);
            EXPECT_EQ(run.prompts_shown(), 7u);
        }
        {
            SCOPED_TRACE("file, " + std::to_string(n) + " satellites");
            WholeRun run;
            run.write_list(list_of(n));
            run.run(std::string(EXAMPLE_SITE_KEYS) + "W\nOUT.TXT\n\n");
            EXPECT_EQ(run.file("OUT.TXT"), report);
            EXPECT_EQ(run.prompts_shown(), 8u);
        }
    }
}

// What is typed at a pause prompt is read and dropped: it answers nothing
// that follows, and the run goes on as if Enter alone had been pressed.
TEST(PausePrompts, TypedTextChangesNothing) {
    WholeRun run;
    run.write_list(list_of(19));
    run.run("W, P\nHOME\n35,5,0\n106,37,0\n10\nD\nreport.txt\nP\n");

    ASSERT_EQ(run.prompts_shown(), 8u);
    expect_screen(run.screen_at_prompt(5), CHOICE_SCREEN);
    expect_screen(run.screen_at_prompt(7), at_closing_prompt(joined({HEADINGS, rows_of(19, 19)}), 8));
    expect_screen(run.final_screen(), END_SCREEN);
    EXPECT_EQ(run.printer.calls(), 0u);
    EXPECT_EQ(run.keys.keys_left(), 0u);
    EXPECT_FALSE(run.exists("REPORT.TXT"));
}

}  // namespace
}  // namespace veldaro::testing
