// The terminal key source on a pseudo-terminal and the pipe key source on a
// real pipe, with real signals.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <ostream>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/pipe_keys.hpp"
#include "platform/raw_mode.hpp"
#include "platform/signals.hpp"
#include "platform/terminal_keys.hpp"
#include "support/pseudo_terminal.hpp"

namespace veldaro {

static void PrintTo(const Key& key, std::ostream* os) {
    *os << "{" << int(key.ch) << ", " << int(key.code) << "}";
}

namespace {

using testing::PseudoTerminal;

std::vector<Key> take_keys(KeySource& keys, std::size_t n) {
    std::vector<Key> got;
    for (std::size_t i = 0; i < n; ++i) {
        const auto key = keys.wait_key();
        if (!key) break;
        got.push_back(*key);
    }
    return got;
}

Key c(int ch) { return {static_cast<std::uint8_t>(ch), 0}; }

// Raises the signal from another thread while the test waits for a key.
void signal_while_waiting(KeySource& keys, int signal) {
    std::thread sender([signal] { ::raise(signal); });
    EXPECT_EQ(keys.wait_key(), std::nullopt);
    sender.join();
    EXPECT_TRUE(keys.take_break());
    EXPECT_FALSE(keys.take_break()) << "a break is reported once";
}

class KeySourceTest : public ::testing::Test {
protected:
    void SetUp() override { signals_install(StopRequests::Served); }
    void TearDown() override { signals_uninstall(); }
};

class TerminalKeysTest : public KeySourceTest {
protected:
    void SetUp() override {
        KeySourceTest::SetUp();
        raw_mode_enable(raw_, pty_.slave());
    }
    void TearDown() override {
        raw_mode_restore(raw_);
        KeySourceTest::TearDown();
    }

    PseudoTerminal pty_;
    RawMode raw_;
    int wakes_with_resize_ = 0;
    TerminalKeys keys_{pty_.slave(), [this] { wakes_with_resize_ += signals_take_resize() ? 1 : 0; }};
};

TEST_F(TerminalKeysTest, TypedBytesBecomeKeys) {
    pty_.type("\x1b[Da\x7f\r\xc3\xa9\x13\x1a\x1c\x16");
    EXPECT_EQ(take_keys(keys_, 9), (std::vector<Key>{{0, KEY_CODE_LEFT_ARROW}, c('a'), c(8), c(13), c(130),
                                                      c(19), c(26), c(28), c(22)}));
}

TEST_F(TerminalKeysTest, ALoneEscArrivesAfterTheDelay) {
    pty_.type("\x1b");
    EXPECT_EQ(keys_.wait_key(), c(27));
    pty_.type("\x1b[A");
    EXPECT_EQ(keys_.wait_key(), (Key{0, 72}));
}

TEST_F(TerminalKeysTest, KeysTypedAheadOfTheSourceCome) {
    TerminalKeys keys(pty_.slave(), nullptr, "q\x1b[C");
    EXPECT_EQ(take_keys(keys, 2), (std::vector<Key>{c('q'), {0, 77}}));
}

TEST_F(TerminalKeysTest, BreakSignalsWakeTheWait) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        signal_while_waiting(keys_, signal);
    }
}

TEST_F(TerminalKeysTest, ABreakComesBeforeKeysAlreadyTyped) {
    pty_.type("ab");
    EXPECT_EQ(keys_.wait_key(), c('a'));
    ::raise(SIGTERM);
    EXPECT_EQ(keys_.wait_key(), std::nullopt);
    EXPECT_TRUE(keys_.take_break());
    keys_.discard_keys();
    pty_.type("z");
    EXPECT_EQ(keys_.wait_key(), c('z')) << "the b was discarded";
}

TEST_F(TerminalKeysTest, DiscardDropsUnreadInput) {
    pty_.type("abc");
    pollfd p{pty_.slave(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    keys_.discard_keys();
    pty_.type("z");
    EXPECT_EQ(keys_.wait_key(), c('z'));
}

TEST_F(TerminalKeysTest, AResizeWakesTheWaitWithoutAKey) {
    std::thread resizer([this] {
        ::raise(SIGWINCH);
        pty_.type("x");
    });
    EXPECT_EQ(keys_.wait_key(), c('x'));
    resizer.join();
    EXPECT_EQ(wakes_with_resize_, 1);
}

TEST_F(TerminalKeysTest, AHangUpIsABreak) {
    pty_.close_master();
    EXPECT_EQ(keys_.wait_key(), std::nullopt);
    EXPECT_TRUE(keys_.take_break());
    EXPECT_EQ(keys_.wait_key(), std::nullopt) << "a terminal that is gone stays gone";
}

struct Pipe {
    Pipe() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        read_end = fds[0];
        write_end = fds[1];
    }
    ~Pipe() {
        ::close(read_end);
        close_write_end();
    }
    void close_write_end() {
        if (write_end >= 0) ::close(write_end);
        write_end = -1;
    }
    int read_end = -1;
    int write_end = -1;
};

class PipeKeysTest : public KeySourceTest {
protected:
    void send(std::string_view bytes) {
        ASSERT_EQ(::write(pipe_.write_end, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void close_input() { pipe_.close_write_end(); }

    Pipe pipe_;
    PipeKeys keys_{pipe_.read_end, nullptr};
};

TEST_F(PipeKeysTest, BytesAreKeysAsTyped) {
    send(std::string("\x1b\x7f\x08\0\xc3\xa9 z", 8));
    EXPECT_EQ(take_keys(keys_, 8), (std::vector<Key>{c(27), c(127), c(8), c(0), c(0xc3), c(0xa9), c(' '), c('z')}));
}

TEST_F(PipeKeysTest, LineEndsAreOneEnterEach) {
    // A CR is Enter at once, without waiting to see whether a LF follows.
    send("a\r");
    EXPECT_EQ(take_keys(keys_, 2), (std::vector<Key>{c('a'), c(13)}));
    // The LF of that CR comes in a later write and is not a second Enter.
    send("\nb\n\r\r\n\n");
    EXPECT_EQ(take_keys(keys_, 5), (std::vector<Key>{c('b'), c(13), c(13), c(13), c(13)}));
    send("\r");
    EXPECT_EQ(keys_.wait_key(), c(13));
    send("\n\n");
    EXPECT_EQ(keys_.wait_key(), c(13)) << "only the first LF belonged to the CR";
}

TEST_F(PipeKeysTest, TheEndOfInputIsABreak) {
    send("k");
    close_input();
    EXPECT_EQ(keys_.wait_key(), c('k'));
    EXPECT_EQ(keys_.wait_key(), std::nullopt);
    EXPECT_TRUE(keys_.take_break());
    EXPECT_FALSE(keys_.take_break());
    EXPECT_EQ(keys_.wait_key(), std::nullopt) << "the input stays ended";
    EXPECT_TRUE(keys_.take_break());
}

TEST_F(PipeKeysTest, BreakSignalsWakeTheWait) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        signal_while_waiting(keys_, signal);
    }
}

TEST_F(PipeKeysTest, DiscardDropsKeysReadAhead) {
    send("abc\n");
    EXPECT_EQ(keys_.wait_key(), c('a'));
    keys_.discard_keys();
    send("z");
    EXPECT_EQ(keys_.wait_key(), c('z'));
}

TEST(PipeKeys, AnEmptyInputBreaksAtOnce) {
    const int null_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(null_fd, 0);
    PipeKeys keys(null_fd, nullptr);
    EXPECT_EQ(keys.wait_key(), std::nullopt);
    EXPECT_TRUE(keys.take_break());
    ::close(null_fd);
}

}  // namespace
}  // namespace veldaro
