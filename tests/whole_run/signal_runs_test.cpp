// The real program against what can wedge a process: descriptors closed at
// the start, a reader of its screens that stops reading, and signals sent
// from outside in the middle of a report.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dialogue/program_flow.hpp"
#include "support/binary_run.hpp"
#include "support/file_fixtures.hpp"
#include "support/running_binary.hpp"
#include "whole_run/expected_report.hpp"

namespace veldaro::testing {
namespace {

namespace fs = std::filesystem;

const std::string TO_A_FILE = std::string(EXAMPLE_SITE_KEYS) + "W\nreport.txt\n\n";

struct ClosedCase {
    const char* name;
    std::vector<int> closed;
    bool report_made;  // the answers can be read, so the run goes to its end
};

// Each closed descriptor gets /dev/null: a closed input is an ended input (a
// break at the title screen), a closed output takes the screens.
TEST(ClosedDescriptors, TheRunEndsOrGoesOnAsWithNullInTheirPlace) {
    const ClosedCase cases[] = {
        {"input", {0}, false},
        {"output", {1}, true},
        {"error", {2}, true},
        {"all three", {0, 1, 2}, false},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        write_file(directory.path() / "SATELLIT.LST", EXAMPLE_LIST);
        const BinaryRun run = run_binary(VELDARO_BINARY, directory.path(), TO_A_FILE,
                                         {.closed_descriptors = c.closed, .deadline = std::chrono::seconds(5)});
        EXPECT_TRUE(run.finished) << "the program waited for ever";
        EXPECT_EQ(run.exit_status, 0);
        if (c.report_made) {
            EXPECT_EQ(read_file(directory.path() / "REPORT.TXT"), EXAMPLE_REPORT);
        } else {
            EXPECT_FALSE(fs::exists(directory.path() / "REPORT.TXT"));
        }
    }
}

// A reader that stops reading without going away: the pipe fills and the
// program's next screen waits for room. A break signal must end that wait.
class StalledReader : public ::testing::TestWithParam<int> {};

TEST_P(StalledReader, ABreakSignalEndsTheBlockedScreen) {
    TempDirectory directory;
    std::string list;
    for (int k = 0; k < 3000; ++k) list += "101,SAT ONE\r\n";
    write_file(directory.path() / "SATELLIT.LST", list);
    RunningBinary program(VELDARO_BINARY, directory.path());
    ASSERT_TRUE(program.started());
    // The listing on the screen, with an Enter for every page.
    program.type(std::string(EXAMPLE_SITE_KEYS) + "D\n" + std::string(400, '\n'));
    // Full: what sits unread stops growing, well past half a pipe's 64 KiB
    // (small writes leave its pages partly filled), though the listing has
    // far more to write.
    int unread = -1;
    const bool full = RunningBinary::wait_until([&] {
        const int before = program.unread_output();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        unread = program.unread_output();
        return unread >= 32768 && unread == before;
    });
    ASSERT_TRUE(full) << "the output never filled the pipe (" << unread << " bytes unread)";
    program.send(GetParam());
    EXPECT_EQ(program.wait_exit(), 0) << "the program stayed blocked on its screen";
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledReader, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(signal.param == SIGINT    ? "sigint"
                                                : signal.param == SIGTERM ? "sigterm"
                                                                          : "sighup");
                         });

constexpr int LIST_RECORDS = 100000;

// True once the report file holds the head and some rows.
bool writing_rows(const fs::path& file) {
    const auto some_rows = report_head().size() + 100 * (EXAMPLE_ROWS[0].size() + 2);
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return !error && size > some_rows;
}

// A report to a file of many rows, signalled once rows are being written.
ReportOfRepeats signalled_file_report(int signal) {
    TempDirectory directory;
    write_file(directory.path() / "SATELLIT.LST", repeated_first_record(LIST_RECORDS));
    const fs::path file = directory.path() / "REPORT.TXT";

    RunningBinary program(VELDARO_BINARY, directory.path());
    program.type(TO_A_FILE);
    EXPECT_TRUE(RunningBinary::wait_until([&] { return writing_rows(file); })) << "the report never got its first rows";
    program.send(signal);
    EXPECT_EQ(program.wait_exit(std::chrono::seconds(30)), 0);
    return read_report_of_repeats(read_file(file));
}

TEST(SignalDuringAFileReport, TermAndHangUpEndItAtTheEndOfARow) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        const ReportOfRepeats report = signalled_file_report(signal);
        EXPECT_TRUE(report.whole) << "the file holds more than the head and whole rows";
        EXPECT_GT(report.rows, 100);
        EXPECT_LT(report.rows, LIST_RECORDS) << "the whole list was read first";
    }
}

TEST(SignalDuringAFileReport, TheInterruptKeepsTheRuleOfTheNextScreenMessage) {
    const ReportOfRepeats report = signalled_file_report(SIGINT);
    EXPECT_TRUE(report.whole);
    EXPECT_EQ(report.rows, LIST_RECORDS);
}

// With no terminal there is nothing to hand back: a stop request stops the
// process where it is, a continue lets it go on, and SIGTERM then ends the
// report at a row end without the process ever stopping itself again.
TEST(StopDuringAFileReport, APipeRunStopsGoesOnAndEndsAtARowOnTerm) {
    TempDirectory directory;
    // Far more than the run writes in the test's time, on any machine.
    write_file(directory.path() / "SATELLIT.LST", repeated_first_record(2000000));
    const fs::path file = directory.path() / "REPORT.TXT";
    RunningBinary program(VELDARO_BINARY, directory.path());
    program.type(TO_A_FILE);
    ASSERT_TRUE(RunningBinary::wait_until([&] { return writing_rows(file); })) << "the report never got its first rows";

    program.send(SIGTSTP);
    EXPECT_TRUE(RunningBinary::wait_until([&] { return process_state(program.pid()) == 'T'; }))
        << "the stop request did not stop the process";
    program.send(SIGCONT);
    EXPECT_TRUE(RunningBinary::wait_until([&] { return process_state(program.pid()) != 'T'; }));
    program.send(SIGTERM);
    bool stopped_again = false;
    const bool ended = RunningBinary::wait_until([&] {
        const char state = process_state(program.pid());
        stopped_again = stopped_again || state == 'T';
        return state == 'Z' || state == '\0';
    });
    EXPECT_TRUE(ended) << "SIGTERM did not end the run";
    EXPECT_FALSE(stopped_again) << "the process stopped itself after the continue";
    EXPECT_EQ(program.wait_exit(), 0);
    const ReportOfRepeats report = read_report_of_repeats(read_file(file));
    EXPECT_TRUE(report.whole) << "the file holds more than the head and whole rows";
    EXPECT_GT(report.rows, 100);
}

}  // namespace
}  // namespace veldaro::testing
