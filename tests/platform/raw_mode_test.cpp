#include "platform/raw_mode.hpp"

#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/signals.hpp"
#include "platform/terminal_keys.hpp"
#include "support/pseudo_terminal.hpp"

namespace veldaro {
namespace {

using testing::PseudoTerminal;
using testing::same_settings;
using testing::terminal_settings;

TEST(RawMode, SettingsOnARealTerminal) {
    PseudoTerminal pty;
    termios found = terminal_settings(pty.slave());
    found.c_cc[VINTR] = 7;  // the user chose Ctrl+G as interrupt key
    ASSERT_EQ(::tcsetattr(pty.slave(), TCSANOW, &found), 0);
    found = terminal_settings(pty.slave());

    RawMode raw;
    raw_mode_enable(raw, pty.slave());
    ASSERT_TRUE(raw.active);
    const termios t = terminal_settings(pty.slave());
    EXPECT_EQ(t.c_lflag & (ECHO | ICANON | IEXTEN), 0u);
    EXPECT_NE(t.c_lflag & ISIG, 0u) << "the interrupt key must still signal";
    EXPECT_EQ(t.c_iflag & (IXON | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(t.c_cc[VINTR], 7) << "the user's interrupt key is kept";
    EXPECT_EQ(t.c_cc[VQUIT], _POSIX_VDISABLE);
    EXPECT_EQ(t.c_cc[VSUSP], _POSIX_VDISABLE);
    EXPECT_EQ(t.c_cc[VLNEXT], _POSIX_VDISABLE);
    EXPECT_EQ(t.c_cc[VMIN], 1);
    EXPECT_EQ(t.c_cc[VTIME], 0);
    EXPECT_EQ(t.c_oflag, found.c_oflag) << "output processing is left alone";

    // Enabling again must not take the raw settings as the ones to restore.
    raw_mode_enable(raw, pty.slave());
    raw_mode_restore(raw);
    EXPECT_FALSE(raw.active);
    EXPECT_TRUE(same_settings(terminal_settings(pty.slave()), found));
    raw_mode_restore(raw);
    EXPECT_TRUE(same_settings(terminal_settings(pty.slave()), found));

    // A second round restores the settings saved the first time.
    raw_mode_enable(raw, pty.slave());
    raw_mode_restore(raw);
    EXPECT_TRUE(same_settings(terminal_settings(pty.slave()), found));
}

// Lines typed while the line mode was in force, one still unfinished: the
// line mode turned each Enter into a line feed and echoed it.
TEST(RawMode, KeysTypedAheadComeBackWithTheirEnter) {
    PseudoTerminal pty;
    pty.type("35,5,0\r10\rpart");
    pty.read_until("part");  // the line mode's echo: the keys are queued
    RawMode raw;
    raw_mode_enable(raw, pty.slave());
    EXPECT_EQ(raw_mode_take_typed_ahead(raw), "35,5,0\r10\rpart");
    EXPECT_EQ(raw_mode_take_typed_ahead(raw), "") << "taken once";
    // Typed under raw mode, Ctrl+J stays a line feed.
    pty.type("\n");
    TerminalKeys keys(pty.slave(), nullptr);
    EXPECT_EQ(keys.wait_key(), (Key{10, 0}));
    raw_mode_restore(raw);
}

TEST(RawMode, ALineModeThatKeptCarriageReturnsKeepsLineFeedsToo) {
    PseudoTerminal pty;
    termios found = terminal_settings(pty.slave());
    found.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
    ASSERT_EQ(::tcsetattr(pty.slave(), TCSANOW, &found), 0);
    pty.type("a\nb\r");
    pty.read_until("b");
    RawMode raw;
    raw_mode_enable(raw, pty.slave());
    EXPECT_EQ(raw_mode_take_typed_ahead(raw), "a\nb\r");
    raw_mode_restore(raw);
}

TEST(RawMode, ADescriptorThatIsNoTerminalIsLeftAlone) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    RawMode raw;
    raw_mode_enable(raw, fds[0]);
    EXPECT_FALSE(raw.active);
    raw_mode_restore(raw);
    ::close(fds[0]);
    ::close(fds[1]);
}

// Runs in a child whose controlling terminal is the pseudo-terminal, so the
// interrupt key raises SIGINT in it as on a real terminal.
int break_key_child(int slave, int ready, int broke) {
    ::alarm(10);  // a hung child ends the test instead of blocking it
    if (::setsid() < 0 || ::ioctl(slave, TIOCSCTTY, 0) != 0) return 2;
    signals_install(StopRequests::Served);
    RawMode raw;
    raw_mode_enable(raw, slave);
    TerminalKeys keys(slave, nullptr);
    if (::write(ready, "r", 1) != 1) return 3;
    if (keys.wait_key().has_value()) return 4;  // Ctrl+C must not come as a key
    if (!keys.take_break() || keys.take_break()) return 5;
    if (::write(broke, "b", 1) != 1) return 6;
    const auto next = keys.wait_key();  // no character 3 ahead of it
    if (!next || *next != Key{'x', 0}) return 7;
    raw_mode_restore(raw);
    signals_uninstall();
    return 0;
}

TEST(RawMode, TheInterruptKeyIsABreakNotACharacter) {
    PseudoTerminal pty;
    int ready[2];
    int broke[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(broke), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(break_key_child(pty.slave(), ready[1], broke[1]));
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    pty.type("\x03");
    ASSERT_EQ(::read(broke[0], &c, 1), 1);
    pty.type("x");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see break_key_child for the step that failed";
    for (int fd : {ready[0], ready[1], broke[0], broke[1]}) ::close(fd);
}

}  // namespace
}  // namespace veldaro
