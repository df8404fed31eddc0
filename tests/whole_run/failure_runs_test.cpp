// Whole runs that fail: each ends with the one-line error report on the
// screen (or, for a break, with nothing), keeps what was already written,
// and shows no closing screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dialogue/program_flow.hpp"
#include "dialogue/site_entry.hpp"
#include "platform/file_system.hpp"
#include "platform/printer_ports.hpp"
#include "report/report_destinations.hpp"
#include "report/report_layout.hpp"
#include "satlist/satellite_list.hpp"
#include "support/system_words.hpp"
#include "support/whole_run.hpp"
#include "whole_run/expected_report.hpp"

namespace veldaro::testing {
namespace {

// The report row as the screen shows it (the console keeps no end blanks).
std::string error_line(int number, Place place) {
    return "Error " + std::to_string(number) + "  at pgm-ctr: " + std::to_string(place);
}

const std::string REPORT_HEAD = "\r\n" + crlf_lines(joined({EXAMPLE_SITE_BLOCK, HEADINGS}));

std::string keys_for(char choice, std::string_view file_name = {}) {
    std::string keys = std::string(EXAMPLE_SITE_KEYS) + choice + "\n";
    if (choice == 'W') keys.append(file_name).append("\n");
    return keys + "\n";
}

// The last row of the screen that holds text.
std::string last_shown_row(const ScreenText& screen) {
    for (auto row = screen.rows.rbegin(); row != screen.rows.rend(); ++row) {
        if (!row->empty()) return *row;
    }
    return {};
}

void expect_no_closing_screen(const WholeRun& run) {
    for (const std::string& row : run.final_screen().rows) {
        EXPECT_EQ(row.find(words::THANKS_LINE), std::string::npos);
        EXPECT_EQ(row.find(words::CLOSING_PROMPT.substr(0, 20)), std::string::npos);
    }
}

// Every destination opens the list only after the site block and the
// headings; they stay where they went.
TEST(ListFailure, AMissingListKeepsTheSiteBlockAndHeadings) {
    const std::string report = error_line(ERR_FILE_NOT_FOUND, PLACE_SATLIST_OPEN);
    for (const char choice : {'D', 'P', 'W'}) {
        SCOPED_TRACE(std::string("choice ") + choice);
        WholeRun run;
        run.run(keys_for(choice, "report.txt"));
        const ScreenText screen = run.final_screen();
        EXPECT_EQ(last_shown_row(screen), report);
        if (choice == 'D') {
            EXPECT_EQ(screen.rows[7], HEADINGS[0]);
            EXPECT_EQ(screen.rows[12], report);
        }
        if (choice == 'P') {
            EXPECT_EQ(run.printer.printed(), REPORT_HEAD);
        }
        if (choice == 'W') {
            EXPECT_EQ(run.file("REPORT.TXT"), REPORT_HEAD);
        }
        // The report line is the last output: no line end after it.
        EXPECT_EQ(screen.cursor_col, static_cast<int>(report.size()) + 2);
        expect_no_closing_screen(run);
    }
}

TEST(ListFailure, RowsBeforeABadRecordStay) {
    struct Case {
        const char* name;
        const char* list;
        int number;
        Place place;
    };
    const Case cases[] = {
        {"no line end after the last name", "101,SAT ONE\r\n139,SAT TWO", ERR_READ_PAST_END,
         PLACE_SATLIST_READ_NAME},
        {"a position too large for single precision", "101,SAT ONE\r\n1E39,SAT TWO\r\n", ERR_OVERFLOW,
         PLACE_SATLIST_STORE_POSITION},
        {"blanks after the last line end", "101,SAT ONE\r\n   ", ERR_READ_PAST_END,
         PLACE_SATLIST_READ_POSITION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.write_list(c.list);
        run.run(keys_for('W', "r.txt"));
        EXPECT_EQ(run.file("R.TXT"), REPORT_HEAD + crlf_lines({EXAMPLE_ROWS[0]}));
        EXPECT_EQ(last_shown_row(run.final_screen()), error_line(c.number, c.place));
        expect_no_closing_screen(run);
    }
}

// The file is named right after the file-name prompt, on row 9; the report
// follows the line end of the answer.
TEST(ReportFileFailure, TheFileCannotBeCreated) {
    struct Case {
        const char* name;
        const char* answer;
        int number;
    };
    const Case cases[] = {
        {"empty name", "", ERR_BAD_FILE_NAME},
        {"directory that does not exist", "nowhere/report.txt", ERR_PATH_NOT_FOUND},
        {"a directory as the name", "out", ERR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.write_list(EXAMPLE_LIST);
        std::filesystem::create_directory(run.directory.path() / "OUT");
        run.run(keys_for('W', c.answer));
        const ScreenText screen = run.final_screen();
        std::string asked = words::FILE_NAME_ASKED + c.answer;
        asked.erase(asked.find_last_not_of(' ') + 1);
        EXPECT_EQ(screen.rows[8], asked);
        EXPECT_EQ(screen.rows[10], error_line(c.number, PLACE_DISK_OPEN));
        EXPECT_EQ(last_shown_row(screen), screen.rows[10]);
        EXPECT_TRUE(std::filesystem::is_empty(run.directory.path() / "OUT"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.directory.path()),
                                std::filesystem::directory_iterator()),
                  2);
    }
}

// The list itself given as the report file, by whatever name, is refused
// before anything is emptied: the list keeps every byte.
TEST(ReportFileFailure, TheListItselfIsRefusedAndKept) {
    const char* const answers[] = {"satellit.lst", "./Satellit.Lst", "link.lst", "alias.lst"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        WholeRun run;
        run.write_list(EXAMPLE_LIST);
        const auto list = run.directory.path() / "SATELLIT.LST";
        std::filesystem::create_hard_link(list, run.directory.path() / "LINK.LST");
        std::filesystem::create_symlink("SATELLIT.LST", run.directory.path() / "ALIAS.LST");
        run.run(keys_for('W', answer));
        EXPECT_EQ(run.final_screen().rows[10], error_line(ERR_ACCESS_DENIED, PLACE_DISK_OPEN));
        EXPECT_EQ(run.file("SATELLIT.LST"), EXAMPLE_LIST);
    }
}

// Without a list, its name as the report file is refused as well: the
// report would be made where the list is looked for, and then read as one.
TEST(ReportFileFailure, TheMissingListsNameIsRefused) {
    WholeRun run;
    run.run(keys_for('W', "satellit.lst"));
    EXPECT_EQ(run.final_screen().rows[10], error_line(ERR_ACCESS_DENIED, PLACE_DISK_OPEN));
    EXPECT_TRUE(std::filesystem::is_empty(run.directory.path()));
}

// A file system with no free entry for a new name: the report file cannot
// be created, which is a refusal (75), not a disk that filled up while the
// report was written (61). The file system is a tmpfs of one inode in a
// mount namespace of the child's own.
TEST(ReportFileFailure, NoFreeEntryForTheReportFileIsRefused) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    const auto full = run.directory.path() / "FULL";
    std::filesystem::create_directory(full);
    constexpr int CANNOT_MOUNT = 77;
    const int outcome = run_in_child([&run, &full] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", full.c_str(), "tmpfs", 0, "nr_inodes=1,size=64k") != 0) {
            return CANNOT_MOUNT;
        }
        run.run(keys_for('W', "full/report.txt"));
        const bool refused = run.final_screen().rows[10] == error_line(ERR_ACCESS_DENIED, PLACE_DISK_OPEN);
        const bool nothing_made = std::filesystem::is_empty(full);
        return refused && nothing_made ? 0 : 1;
    });
    if (outcome == CANNOT_MOUNT) GTEST_SKIP() << "no mount namespace for a full file system";
    EXPECT_EQ(outcome, 0);
}

// Runs `body` in a child that cannot override file permissions.
int run_unprivileged(const std::function<int()>& body) {
    return run_in_child([&body] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 100;
        return body();
    });
}

TEST(ReportFileFailure, AReadOnlyFileIsRefusedAndKept) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    const auto report = run.directory.path() / "REPORT.TXT";
    write_file(report, "kept");
    std::filesystem::permissions(report, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    std::filesystem::permissions(run.directory.path(), std::filesystem::perms::others_read |
                                                           std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    const int outcome = run_unprivileged([&run] {
        run.run(keys_for('W', "report.txt"));
        return run.final_screen().rows[10] == error_line(ERR_ACCESS_DENIED, PLACE_DISK_OPEN) ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(run.file("REPORT.TXT"), "kept");
}

TEST(ReportFileFailure, AFullDiskFailsAtTheFirstLine) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    run.run(keys_for('W', "/dev/full"));
    const ScreenText screen = run.final_screen();
    EXPECT_EQ(screen.rows[10], error_line(ERR_DISK_FULL, PLACE_DISK_FIRST_LINE));
    expect_no_closing_screen(run);
}

// Under a file-size limit the write that crosses it comes back short: the
// file keeps every byte up to the limit, and the error names that write.
TEST(ReportFileFailure, AFullDiskMidReportKeepsWhatWasWritten) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    const std::size_t limit = EXAMPLE_REPORT.find("SAT TWO") + 4;
    const int outcome = run_in_child([&run, limit] {
        const rlimit size_limit{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &size_limit) != 0) return 100;
        file_system_start();
        run.run(keys_for('W', "full.txt"));
        const ScreenText screen = run.final_screen();
        if (screen.rows[0] != words::WRITING_MESSAGE) return 1;
        return screen.rows[2] == error_line(ERR_DISK_FULL, PLACE_ROW_NAME_CELL) ? 0 : 2;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(run.file("FULL.TXT"), EXAMPLE_REPORT.substr(0, limit));
}

TEST(PrinterFailure, TheFailingCharacterEndsTheReport) {
    struct Case {
        const char* name;
        std::size_t failing_char;  // counting from 1
        PrinterStatus status;
        int number;
        Place place;
    };
    const std::size_t in_heading = EXAMPLE_REPORT.find("ELEVATION") + 3;
    const std::size_t in_row = EXAMPLE_REPORT.find("SAT TWO") + 5;
    const Case cases[] = {
        {"time-out at the first line end", 1, {false, false, true}, ERR_DEVICE_TIMEOUT,
         PLACE_PRINTER_FIRST_LINE},
        {"I/O error in a heading", in_heading, {false, true, false}, ERR_DEVICE_IO,
         PLACE_HEADINGS_LINE_1 + 7},
        {"out of paper in a name", in_row, {true, true, true}, ERR_OUT_OF_PAPER, PLACE_ROW_NAME_CELL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.write_list(EXAMPLE_LIST);
        run.printer.fail_at(c.failing_char, c.status);
        run.run(keys_for('P'));
        EXPECT_EQ(run.printer.printed(), EXAMPLE_REPORT.substr(0, c.failing_char - 1));
        EXPECT_EQ(last_shown_row(run.final_screen()), error_line(c.number, c.place));
        expect_no_closing_screen(run);
    }
}

// With no printer attached the first character times out: nothing is
// printed and the screen is not yet cleared.
TEST(PrinterFailure, NoPrinterAttached) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    const std::unique_ptr<HostPrinterPort> none = make_printer_port("");
    run.state.printers[0].port = none.get();
    run.run(keys_for('P'));
    const ScreenText screen = run.final_screen();
    EXPECT_EQ(screen.rows[5], words::CHOICE_ASKED + "P");
    EXPECT_EQ(screen.rows[7], error_line(ERR_DEVICE_TIMEOUT, PLACE_PRINTER_FIRST_LINE));
}

TEST(TypedNumber, TooLargeForSinglePrecisionEndsAtItsPrompt) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    run.run("\nHOME\n1E39,5,0\n106,37,0\n10\nD\n\n");
    const ScreenText screen = run.final_screen();
    EXPECT_EQ(screen.rows[1], words::LATITUDE_ASKED + "1E39,5,0");
    EXPECT_EQ(screen.rows[3], error_line(ERR_OVERFLOW, PLACE_SITE_LATITUDE_INPUT));
    EXPECT_EQ(last_shown_row(screen), screen.rows[3]);
    EXPECT_EQ(run.prompts_shown(), 3u);
}

// The break comes while the latitude prompt waits: the screen stays as it
// was, with no message.
TEST(BreakKey, AtAPromptEndsQuietly) {
    WholeRun run;
    run.write_list(EXAMPLE_LIST);
    run.keys.type("\nHOME\n").then_break();
    run_program(run.state);
    EXPECT_EQ(run.prompts_shown(), 2u);
    EXPECT_EQ(run.final_screen(),
              make_screen({{1, words::SITE_NAME_ASKED + "HOME"}, {2, words::LATITUDE_ASKED}},
                          2, 36));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.directory.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Presses Ctrl+Break once, as soon as the screen shows what `seen` looks for.
class BreakWhenShown : public DisplaySink {
public:
    BreakWhenShown(ScriptedKeys& keys, std::function<bool(const ScreenText&)> seen)
        : keys_(keys), seen_(std::move(seen)) {}
    void operation_end(const Console& console) override {
        if (!pressed_ && seen_(screen_text(console))) {
            pressed_ = true;
            keys_.break_now();
        }
    }

private:
    ScriptedKeys& keys_;
    std::function<bool(const ScreenText&)> seen_;
    bool pressed_ = false;
};

// A break during the report takes effect at the next text printed on the
// screen or the printer. A file item tests nothing, so the file report runs
// to its end and only the closing message is lost.
TEST(BreakKey, DuringTheReport) {
    WholeRun run_screen;
    run_screen.write_list(EXAMPLE_LIST);
    BreakWhenShown after_first_row(run_screen.keys,
                                   [](const ScreenText& s) { return s.rows[11] == EXAMPLE_ROWS[0]; });
    run_screen.state.console.sink = &after_first_row;
    run_screen.run(keys_for('D'));
    const ScreenText screen = run_screen.final_screen();
    EXPECT_EQ(screen.rows[11], EXAMPLE_ROWS[0]);
    EXPECT_EQ(last_shown_row(screen), EXAMPLE_ROWS[0]);
    EXPECT_EQ(screen.cursor_row, 13);

    WholeRun run_printer;
    run_printer.write_list(EXAMPLE_LIST);
    BreakWhenShown after_message(run_printer.keys,
                                 [](const ScreenText& s) { return s.rows[0] == words::PRINTING_MESSAGE; });
    run_printer.state.console.sink = &after_message;
    run_printer.run(keys_for('P'));
    EXPECT_EQ(run_printer.printer.printed(), "\r\n");
    EXPECT_EQ(last_shown_row(run_printer.final_screen()), words::PRINTING_MESSAGE);

    WholeRun run_disk;
    run_disk.write_list(EXAMPLE_LIST);
    BreakWhenShown after_writing(run_disk.keys,
                                 [](const ScreenText& s) { return s.rows[0] == words::WRITING_MESSAGE; });
    run_disk.state.console.sink = &after_writing;
    run_disk.run(keys_for('W', "report.txt"));
    EXPECT_EQ(run_disk.file("REPORT.TXT"), EXAMPLE_REPORT);
    EXPECT_EQ(last_shown_row(run_disk.final_screen()), words::WRITING_MESSAGE);
    EXPECT_TRUE(run_disk.state.files.entries.empty());
}

}  // namespace
}  // namespace veldaro::testing
