// The start-up choice on real pipes and a real pseudo-terminal, and the
// console's start position asked from the terminal.
#include "platform/platform_io.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "platform/display_start.hpp"
#include "platform/escape_sequences.hpp"
#include "platform/pipe_display.hpp"
#include "platform/pipe_keys.hpp"
#include "platform/signals.hpp"
#include "platform/terminal_display.hpp"
#include "platform/terminal_keys.hpp"
#include "support/pseudo_terminal.hpp"

namespace veldaro {
namespace {

using testing::PseudoTerminal;
using testing::same_settings;
using testing::terminal_settings;

TEST(CursorReport, FoundAmongOtherBytes) {
    struct Row {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> report;
        std::string left;
    };
    const std::vector<Row> rows = {
        {"alone", "\x1b[5;10R", std::pair{5, 10}, ""},
        {"among typed keys", "ab\x1b[12;40Rcd", std::pair{12, 40}, "abcd"},
        {"after a key sequence", "\x1b[A\x1b[3;4R", std::pair{3, 4}, "\x1b[A"},
        {"column missing", "\x1b[5;R", std::nullopt, "\x1b[5;R"},
        {"not finished", "\x1b[5;10", std::nullopt, "\x1b[5;10"},
        {"a function key is no report", "\x1b[1;2P", std::nullopt, "\x1b[1;2P"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string bytes = row.bytes;
        const auto report = take_cursor_report(bytes);
        ASSERT_EQ(report.has_value(), row.report.has_value());
        if (report) {
            EXPECT_EQ(std::pair(report->row, report->col), *row.report);
        }
        EXPECT_EQ(bytes, row.left);
    }
}

TEST(CursorReport, StartStaysWithinTheConsole) {
    const DisplayStart tall = display_start_from(CursorReport{40, 100});
    EXPECT_EQ(tall.cursor_row, SCREEN_ROWS);
    EXPECT_EQ(tall.cursor_col, MAX_COLUMNS);
    EXPECT_EQ(tall.mode, 3);
    const DisplayStart none = display_start_from(std::nullopt);
    EXPECT_EQ(none.cursor_row, 1);
    EXPECT_EQ(none.cursor_col, 1);
}

// Plays a terminal that answers the position query, typing `before` first.
std::thread answer_query(const PseudoTerminal& pty, std::string before, std::string report) {
    return std::thread([&pty, before, report] {
        pty.read_until(esc::QUERY_CURSOR);
        pty.type(before + report);
    });
}

TEST(PlatformIo, TerminalInAndOut) {
    PseudoTerminal pty;
    const termios found = terminal_settings(pty.slave());
    std::thread terminal = answer_query(pty, "k", "\x1b[4;9R");
    PlatformIo io = platform_io_open(pty.slave(), pty.slave());
    terminal.join();

    EXPECT_NE(dynamic_cast<TerminalKeys*>(io.keys.get()), nullptr);
    ASSERT_NE(io.terminal, nullptr);
    EXPECT_EQ(io.display.get(), io.terminal);
    EXPECT_TRUE(io.raw->active);
    EXPECT_FALSE(same_settings(terminal_settings(pty.slave()), found));
    EXPECT_EQ(io.start.cursor_row, 4);
    EXPECT_EQ(io.start.cursor_col, 9);
    EXPECT_EQ(pty.read_until("\x1b[4;9H"),
              std::string(esc::SET_WINDOW_REGION) + std::string(esc::HIDE_CURSOR) + "\x1b[4;9H");
    EXPECT_EQ(io.keys->wait_key(), (Key{'k', 0})) << "a key typed before the answer is kept";

    platform_io_close(io);
    EXPECT_TRUE(same_settings(terminal_settings(pty.slave()), found));
    EXPECT_EQ(pty.read_until(esc::TERMINAL_RESTORE), "\x1b[4;9H" + std::string(esc::TERMINAL_RESTORE));
    platform_io_close(io);
    EXPECT_EQ(pty.read_ready(), "") << "a second close hands back nothing more";
    EXPECT_TRUE(same_settings(terminal_settings(pty.slave()), found));
}

TEST(PlatformIo, ATerminalThatNeverAnswersStartsAtTheTop) {
    PseudoTerminal pty;
    PlatformIo io = platform_io_open(pty.slave(), pty.slave());
    EXPECT_EQ(io.start.cursor_row, 1);
    EXPECT_EQ(io.start.cursor_col, 1);
    platform_io_close(io);
}

TEST(PlatformIo, PipesInAndOut) {
    int in[2];
    int out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    PlatformIo io = platform_io_open(in[0], out[1]);
    EXPECT_NE(dynamic_cast<PipeKeys*>(io.keys.get()), nullptr);
    EXPECT_NE(dynamic_cast<PipeDisplay*>(io.display.get()), nullptr);
    EXPECT_EQ(io.terminal, nullptr);
    EXPECT_FALSE(io.raw->active);
    EXPECT_EQ(io.start.cursor_row, 1);
    ::close(in[1]);
    EXPECT_EQ(io.keys->wait_key(), std::nullopt) << "the end of the input is a break";
    EXPECT_TRUE(io.keys->take_break());
    platform_io_close(io);
    platform_io_close(io);
    pollfd p{out[0], POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "no control sequence goes into a pipe";
    for (int fd : {in[0], out[0], out[1]}) ::close(fd);
}

TEST(PlatformIo, TerminalKeysWithPipedOutput) {
    PseudoTerminal pty;
    const termios found = terminal_settings(pty.slave());
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    PlatformIo io = platform_io_open(pty.slave(), out[1]);
    EXPECT_NE(dynamic_cast<TerminalKeys*>(io.keys.get()), nullptr);
    EXPECT_NE(dynamic_cast<PipeDisplay*>(io.display.get()), nullptr);
    EXPECT_TRUE(io.raw->active);
    EXPECT_EQ(pty.read_ready(), "") << "no position query without a terminal display";
    platform_io_close(io);
    EXPECT_TRUE(same_settings(terminal_settings(pty.slave()), found));
    ::close(out[0]);
    ::close(out[1]);
}

TEST(PlatformIo, PipedKeysWithATerminalDisplay) {
    PseudoTerminal pty;
    const termios found = terminal_settings(pty.slave());
    int in[2];
    ASSERT_EQ(::pipe(in), 0);
    PlatformIo io = platform_io_open(in[0], pty.slave());
    EXPECT_NE(dynamic_cast<PipeKeys*>(io.keys.get()), nullptr);
    EXPECT_NE(io.terminal, nullptr);
    EXPECT_FALSE(io.raw->active);
    EXPECT_TRUE(same_settings(terminal_settings(pty.slave()), found)) << "raw mode only for a terminal keyboard";
    EXPECT_EQ(pty.read_until("\x1b[1;1H"),
              std::string(esc::SET_WINDOW_REGION) + std::string(esc::HIDE_CURSOR) + "\x1b[1;1H");
    platform_io_close(io);
    EXPECT_EQ(pty.read_until(esc::TERMINAL_RESTORE), "\x1b[1;1H" + std::string(esc::TERMINAL_RESTORE));
    ::close(in[0]);
    ::close(in[1]);
}

TEST(PlatformIo, CloseTakesTheSignalHandlersBack) {
    int in[2];
    int out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    PlatformIo io = platform_io_open(in[0], out[1]);
    struct sigaction during {};
    ::sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, before.sa_handler);
    platform_io_close(io);
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
}

}  // namespace
}  // namespace veldaro
