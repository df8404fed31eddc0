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

// A report to a file of many rows, signalled once rows are being written.
struct FileReport {
    std::string head;  // the empty line, the site block and the headings
    std::string row;   // the row of every record
    std::string file;
    int rows = 0;      // whole rows in the file
    bool whole = false;  // the file is the head and whole rows, nothing else
};

constexpr int LIST_RECORDS = 100000;

FileReport signalled_file_report(int signal) {
    TempDirectory directory;
    std::string list;
    for (int k = 0; k < LIST_RECORDS; ++k) list += "101,SAT ONE\r\n";
    write_file(directory.path() / "SATELLIT.LST", list);
    FileReport report;
    report.head = "\r\n" + crlf_lines(joined({EXAMPLE_SITE_BLOCK, HEADINGS}));
    report.row = EXAMPLE_ROWS[0] + "\r\n";
    const fs::path file = directory.path() / "REPORT.TXT";

    RunningBinary program(VELDARO_BINARY, directory.path());
    program.type(TO_A_FILE);
    const auto some_rows = report.head.size() + 100 * report.row.size();
    const bool writing = RunningBinary::wait_until([&] {
        std::error_code error;
        const auto size = fs::file_size(file, error);
        return !error && size > some_rows;
    });
    EXPECT_TRUE(writing) << "the report never got its first rows";
    program.send(signal);
    EXPECT_EQ(program.wait_exit(std::chrono::seconds(30)), 0);

    report.file = read_file(file);
    if (report.file.compare(0, report.head.size(), report.head) != 0) return report;
    std::size_t at = report.head.size();
    for (; report.file.compare(at, report.row.size(), report.row) == 0; at += report.row.size()) ++report.rows;
    report.whole = at == report.file.size();
    return report;
}

TEST(SignalDuringAFileReport, TermAndHangUpEndItAtTheEndOfARow) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        const FileReport report = signalled_file_report(signal);
        EXPECT_TRUE(report.whole) << "the file holds more than the head and whole rows";
        EXPECT_GT(report.rows, 100);
        EXPECT_LT(report.rows, LIST_RECORDS) << "the whole list was read first";
    }
}

TEST(SignalDuringAFileReport, TheInterruptKeepsTheRuleOfTheNextScreenMessage) {
    const FileReport report = signalled_file_report(SIGINT);
    EXPECT_TRUE(report.whole);
    EXPECT_EQ(report.rows, LIST_RECORDS);
}

}  // namespace
}  // namespace veldaro::testing
