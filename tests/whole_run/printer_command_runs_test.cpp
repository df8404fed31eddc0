// The real program printing through a real print command (VELDARO_LPT1 set
// to "|command"): the screen says "DONE PRINTING!" only when the command has
// read the whole report and exited with status 0; otherwise the run ends
// with error 57 at the place of the report's last line.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "report/report_destinations.hpp"
#include "report/report_layout.hpp"
#include "support/binary_run.hpp"
#include "support/file_fixtures.hpp"
#include "support/running_binary.hpp"
#include "support/system_words.hpp"
#include "whole_run/expected_report.hpp"

namespace veldaro::testing {
namespace {

namespace fs = std::filesystem;

// The last line of the plain-text screen log that holds text.
std::string last_shown_line(const std::string& output) {
    std::string last;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.find_first_not_of(" \f") != std::string::npos) last = line;
        start = end + 1;
    }
    return last;
}

std::string error_line(int number, Place place) {
    return "Error " + std::to_string(number) + "  at pgm-ctr: " + std::to_string(place);
}

class PrintCommandRun : public ::testing::Test {
protected:
    PrintCommandRun() { write_file(directory.path() / "SATELLIT.LST", EXAMPLE_LIST); }

    // The report printed by `command`, or written to the file name `file`
    // when one is given; the run ends with `status`.
    BinaryRun run(const std::string& command, const std::string& file = {}, int status = 0) {
        BinaryOptions options;
        options.environment.emplace_back("VELDARO_LPT1", "|" + command);
        const std::string keys = file.empty() ? "P\n\n" : "W\n" + file + "\n\n";
        BinaryRun result = run_binary(VELDARO_BINARY, directory.path(), std::string(EXAMPLE_SITE_KEYS) + keys,
                                      options);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exit_status, status);
        return result;
    }

    std::string in_directory(const char* name) const { return "'" + (directory.path() / name).string() + "'"; }

    TempDirectory directory;
};

TEST_F(PrintCommandRun, ACommandThatReadsEverythingAndSucceedsHasPrinted) {
    const BinaryRun result = run("cat > " + in_directory("printed.txt"));
    EXPECT_NE(result.output.find(words::DONE_PRINTING_MESSAGE), std::string::npos);
    EXPECT_EQ(read_file(directory.path() / "printed.txt"), EXAMPLE_REPORT);
}

// Whatever the timing, the report is lost only with an error: a failing
// status, or characters the command never read.
TEST_F(PrintCommandRun, ACommandThatFailsOrStopsReadingIsError57) {
    struct Case {
        const char* name;
        std::string command;
        std::string file;  // the report file name; empty for the printer destination
    };
    const Case cases[] = {
        {"exits with status 1 at once", "false", ""},
        {"reads everything, then fails", "cat > /dev/null; exit 3", ""},
        {"stops after 10 characters", "head -c 10 > " + in_directory("ten.txt"), ""},
        {"a failing command behind LPT1: as the file name", "false", "LPT1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BinaryRun result = run(c.command, c.file, ERR_DEVICE_IO);
        EXPECT_EQ(last_shown_line(result.output), error_line(ERR_DEVICE_IO, PLACE_ROW_END));
        EXPECT_EQ(result.output.find(words::DONE_PRINTING_MESSAGE), std::string::npos);
        EXPECT_EQ(result.output.find(words::DONE_WRITING_MESSAGE), std::string::npos);
    }
    EXPECT_EQ(read_file(directory.path() / "ten.txt"), EXAMPLE_REPORT.substr(0, 10));
}

// A command that has read the report but never exits: the run waits for
// it until a break, which ends the run quietly (status 0); the command is
// left to finish on its own. The command itself sends the break once its
// input has ended, so the break comes while the program waits.
TEST_F(PrintCommandRun, ABreakEndsTheWaitForACommandThatNeverExits) {
    const std::string pid_file = in_directory("sleeper.pid");
    const KillAtEnd sleeper_at_end(directory.path() / "sleeper.pid");
    const BinaryRun result = run("cat > /dev/null; echo $$ > " + pid_file + "; kill -TERM $PPID; exec sleep 100");
    EXPECT_EQ(result.output.find(words::DONE_PRINTING_MESSAGE), std::string::npos);
    EXPECT_EQ(result.output.find("Error"), std::string::npos);
    EXPECT_EQ(last_shown_line(result.output), words::PRINTING_MESSAGE);
    const std::string sleeper = read_file(directory.path() / "sleeper.pid");
    ASSERT_FALSE(sleeper.empty());
    EXPECT_EQ(::kill(std::stoi(sleeper), SIGKILL), 0) << "the command was left running";
}

// A command that stops reading with its input's pipe full: SIGTERM ends the
// run at once and quietly (status 0), without waiting for the printer's
// time-out and its error 24; the command is left to finish on its own.
TEST(PrintCommandStall, TermEndsTheRunWithoutAnErrorAndLeavesTheCommand) {
    TempDirectory directory;
    // A report of these rows is several times what a pipe holds.
    write_file(directory.path() / "SATELLIT.LST", repeated_first_record(5000));
    const fs::path pid_file = directory.path() / "sleeper.pid";
    const KillAtEnd sleeper_at_end(pid_file);
    const std::string command = "|echo $$ > '" + pid_file.string() + "'; exec sleep 1000";
    ::setenv("VELDARO_LPT1", command.c_str(), 1);
    RunningBinary program(VELDARO_BINARY, directory.path());
    ::unsetenv("VELDARO_LPT1");
    program.type(std::string(EXAMPLE_SITE_KEYS) + "P\n");

    pid_t sleeper = -1;
    ASSERT_TRUE(RunningBinary::wait_until([&] {
        const std::string text = fs::exists(pid_file) ? read_file(pid_file) : "";
        if (!text.empty() && text.back() == '\n') sleeper = std::stoi(text);
        return sleeper > 0;
    })) << "the print command never started";
    // The command's input, the pipe the program writes to, seen from outside.
    const int input = ::open(("/proc/" + std::to_string(sleeper) + "/fd/0").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(input, 0);
    int unread = -1;
    const bool full = RunningBinary::wait_until([&] {
        int before = -1;
        ::ioctl(input, FIONREAD, &before);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::ioctl(input, FIONREAD, &unread);
        return unread >= 32768 && unread == before;
    });
    ::close(input);
    ASSERT_TRUE(full) << "the command's input never filled (" << unread << " bytes unread)";

    program.send(SIGTERM);
    EXPECT_EQ(program.wait_exit(), 0) << "the run did not end";
    program.read_until("no such text", std::chrono::seconds(2));
    EXPECT_EQ(program.output().find("Error"), std::string::npos) << last_shown_line(program.output());
    EXPECT_EQ(last_shown_line(program.output()), words::PRINTING_MESSAGE);
    EXPECT_EQ(::kill(sleeper, SIGKILL), 0) << "the command did not outlive the run";
}

// An unplugged printer device is not there: the first character times
// out, and no file is made in its place.
TEST(PrinterDeviceRun, AMissingDeviceNodeTimesOutAndIsNotCreated) {
    TempDirectory directory;
    write_file(directory.path() / "SATELLIT.LST", EXAMPLE_LIST);
    const std::filesystem::path device = "/dev/veldaro-unplugged-lp" + std::to_string(::getpid());
    const BinaryRun result = run_binary(VELDARO_BINARY, directory.path(), std::string(EXAMPLE_SITE_KEYS) + "P\n\n",
                                        {.environment = {{"VELDARO_LPT1", device.string()}}});
    const bool created = std::filesystem::exists(device);
    std::filesystem::remove(device);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exit_status, ERR_DEVICE_TIMEOUT);
    EXPECT_EQ(last_shown_line(result.output), error_line(ERR_DEVICE_TIMEOUT, PLACE_PRINTER_FIRST_LINE));
    EXPECT_FALSE(created);
}

}  // namespace
}  // namespace veldaro::testing
