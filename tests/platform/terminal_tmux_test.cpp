// The terminal layer on a real terminal: tmux runs terminal_driver (the
// console model on the terminal display and keys) in an 80 x 25 pane, and the
// pane's text and cursor are compared with the model's cells and cursor.
// Each way out must leave the terminal settings (stty -g), the scrolling
// region, the cursor and the screen as a shell expects them.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_fixtures.hpp"
#include "support/running_binary.hpp"
#include "support/tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using veldaro::testing::PaneText;
using veldaro::testing::process_state;
using veldaro::testing::shell_wait_for_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::TmuxSession;

// Empty while the file does not exist yet.
std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The characters of a UTF-8 line, one string each.
std::vector<std::string> characters(const std::string& line) {
    std::vector<std::string> chars;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80 || chars.empty()) chars.emplace_back();
        chars.back() += static_cast<char>(byte);
    }
    return chars;
}

// The first `width` characters, trailing blanks dropped (tmux leaves cells
// never written empty, where the model holds blanks).
std::string visible(const std::string& line, std::size_t width) {
    std::vector<std::string> chars = characters(line);
    if (chars.size() > width) chars.resize(width);
    while (!chars.empty() && chars.back() == " ") chars.pop_back();
    std::string out;
    for (const std::string& c : chars) out += c;
    return out;
}

struct Model {
    int step = -1;
    int cursor_row = 0;
    int cursor_col = 0;
    bool cursor_visible = false;
    std::vector<std::string> rows;
};

class TerminalTmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) FAIL() << "tmux is not installed (Debian package tmux)";
    }

    // Starts the driver in a new 80 x 25 pane, after `before` (shell commands).
    void start(const std::string& before = "") {
        const std::string d = dir_.path().string();
        // The shell traps the interrupt key so that it outlives the driver's
        // break (a trap, unlike an ignore, is not inherited), and its report
        // of a crashed driver goes to /dev/null so that only <END> follows.
        // No core files from the signals whose default action dumps one.
        const std::string command = "ulimit -c 0; trap : INT; stty -g > before; " + before + " { " + VELDARO_TERMINAL_DRIVER +
                                    " " + d +
                                    "; echo $? > status; } 2>/dev/null; stty -g > after; printf '<END>'; exec cat >/dev/null";
        session_ = std::make_unique<TmuxSession>(command, dir_.path());
        ASSERT_TRUE(session_->started());
    }

    // Starts the driver as a job of an interactive shell (the one kind that
    // gives a job the terminal), as a user's shell runs it: when the driver stops, the shell takes the terminal and
    // waits for the file "continue", then brings the driver back with fg.
    void start_as_job() {
        const std::string d = dir_.path().string();
        const std::string job = std::string("set -m; ") + VELDARO_TERMINAL_DRIVER + " " + d +
                                "; " + shell_wait_for_file("continue") + "fg >/dev/null; echo $? > status";
        const std::string command = "stty -g > before; bash --norc --noprofile -i -c '" + job +
                                    "' 2>/dev/null; stty -g > after; printf '<END>'; exec cat >/dev/null";
        session_ = std::make_unique<TmuxSession>(command, dir_.path());
        ASSERT_TRUE(session_->started());
    }

    void type(const std::string& literal) { session_->type(literal); }
    void press(const std::string& key) { session_->press(key); }
    std::vector<std::string> capture() { return session_->capture().rows; }
    std::string pane(const std::string& format) { return session_->query(format); }

    Model model() {
        Model m;
        const std::vector<std::string> lines = split_lines(read_text(dir_.path() / "model"));
        if (lines.size() != 26) return m;
        std::istringstream head(lines[0]);
        std::string word;
        int visible = 0;
        head >> word >> m.step >> word >> m.cursor_row >> m.cursor_col >> visible;
        m.cursor_visible = visible == 1;
        m.rows.assign(lines.begin() + 1, lines.end());
        return m;
    }

    // Waits until the driver has taken `step` keys and the pane shows its
    // model: every cell of the top-left 80 x 25, blank beyond, the cursor.
    Model wait_for_model(int step) {
        Model m;
        bool shown = false;
        const PaneText pane = session_->wait_for([&](const PaneText& p) {
            m = model();
            shown = m.step == step && screen_matches(m, p);
            return shown;
        });
        if (shown) return m;
        ADD_FAILURE() << "the pane never showed the model of step " << step << " (model at step " << m.step << ")";
        for (std::size_t i = 0; i < m.rows.size() && i < pane.rows.size(); ++i) {
            EXPECT_EQ(visible(pane.rows[i], 80), visible(m.rows[i], 80)) << "row " << i + 1;
        }
        EXPECT_EQ(pane.cursor_row, m.cursor_row);
        EXPECT_EQ(pane.cursor_col, m.cursor_col);
        EXPECT_EQ(pane.cursor_visible, m.cursor_visible);
        return m;
    }

    static bool screen_matches(const Model& m, const PaneText& pane) {
        if (m.rows.size() != 25 || pane.rows.size() < 25) return false;
        for (std::size_t i = 0; i < pane.rows.size(); ++i) {
            const std::string wanted = i < 25 ? visible(m.rows[i], 80) : "";
            if (visible(pane.rows[i], 1000) != wanted) return false;
        }
        return pane.cursor_row == m.cursor_row && pane.cursor_col == m.cursor_col &&
               pane.cursor_visible == m.cursor_visible;
    }

    // The settings of the pane's terminal as stty -g gives them, read from
    // outside while the driver runs.
    std::string pane_settings() {
        const std::string command = "stty -g < " + pane("#{pane_tty}");
        std::string text;
        if (FILE* out = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
            ::pclose(out);
        }
        return text;
    }

    // Writes to the pane's terminal as another program would.
    void scribble(const std::string& bytes) {
        std::ofstream(pane("#{pane_tty}")) << bytes;
    }

    int driver_pid() {
        std::string pid;
        session_->wait_for([&](const PaneText&) {
            pid = read_text(dir_.path() / "pid");
            return !pid.empty();
        });
        return pid.empty() ? -1 : std::stoi(pid);
    }

    // Waits for the driver to end; its exit status as the shell saw it.
    int wait_for_end() {
        std::string status;
        session_->wait_for([&](const PaneText&) {
            status = read_text(dir_.path() / "status");
            return !status.empty() && !read_text(dir_.path() / "after").empty();
        });
        if (!status.empty()) return std::stoi(status);
        ADD_FAILURE() << "the driver did not end";
        return -1;
    }

    // After the driver ended: the terminal is as it was, and the shell's
    // output follows where the console left its cursor.
    void expect_handed_back(int row, int col) {
        EXPECT_EQ(read_text(dir_.path() / "after"), read_text(dir_.path() / "before")) << "stty -g changed";
        EXPECT_EQ(pane("#{scroll_region_upper} #{scroll_region_lower} #{alternate_on}"), "0 24 0");
        std::string line;
        const auto shell_follows = [&](const PaneText& p) {
            const auto at = static_cast<std::size_t>(row - 1);
            line = at < p.rows.size() ? p.rows[at] : "";
            const std::vector<std::string> chars = characters(line);
            std::string from_cursor;
            for (std::size_t i = static_cast<std::size_t>(col - 1); i < chars.size(); ++i) from_cursor += chars[i];
            return from_cursor.rfind("<END>", 0) == 0 && p.cursor_visible;
        };
        if (shell_follows(session_->wait_for(shell_follows))) return;
        ADD_FAILURE() << "the shell's output is not at row " << row << ", column " << col << " with the cursor shown; row reads '"
                      << line << "'";
    }

    // The directory outlives the session, whose configuration lies in it.
    TempDirectory dir_;
    std::unique_ptr<TmuxSession> session_;
};

TEST_F(TerminalTmuxTest, ThePaneShowsTheModel) {
    start("printf '\\033[3;4H';");  // the shell leaves the cursor at row 3, column 4
    Model m = wait_for_model(0);
    EXPECT_EQ(m.cursor_row, 3) << "the console starts at the terminal's cursor";
    EXPECT_EQ(m.cursor_col, 4);
    EXPECT_EQ(pane("#{scroll_region_upper} #{scroll_region_lower}"), "0 23") << "the window is the scrolling region";

    type("hi");
    wait_for_model(2);
    type("L");
    m = wait_for_model(3);
    EXPECT_EQ(m.cursor_row, 12);
    type("V");
    m = wait_for_model(4);
    EXPECT_TRUE(session_->capture().cursor_visible);
    type("v");
    wait_for_model(5);
    EXPECT_FALSE(session_->capture().cursor_visible);

    // Scrolling moves the window's rows and leaves row 25 alone.
    type("S");
    m = wait_for_model(6);
    EXPECT_EQ(visible(capture()[24], 80), "ROW 25 STAYS");
    EXPECT_EQ(visible(capture()[23], 80), "");
    EXPECT_EQ(visible(capture()[22], 80), "line 10");
    // A write that fills row 24 owes its scroll to the next write.
    type("W");
    wait_for_model(7);
    type("x");
    m = wait_for_model(8);
    EXPECT_EQ(visible(capture()[22], 80), std::string(80, 'w'));
    EXPECT_EQ(visible(capture()[23], 80), "x");
    EXPECT_EQ(visible(capture()[24], 80), "ROW 25 STAYS");

    type("C");
    wait_for_model(9);
    type("G");
    const Model last = wait_for_model(10);
    const std::vector<std::string> screen = capture();
    EXPECT_EQ(characters(screen[0])[1], "\u263A") << "code 1";
    EXPECT_EQ(characters(screen[0])[7], "\u2022") << "code 7 is a glyph in a cell";
    EXPECT_EQ(characters(screen[0])[13], "\u266A") << "code 13";
    EXPECT_EQ(characters(screen[0])[27], "\u2190") << "code 27";
    EXPECT_EQ(characters(screen[5])[16], "\u2591") << "code 176";
    EXPECT_EQ(characters(screen[7])[24], "\u00B0") << "code 248";

    press("Enter");
    EXPECT_EQ(wait_for_end(), 0);
    expect_handed_back(last.cursor_row, last.cursor_col);
}

TEST_F(TerminalTmuxTest, AResizeRepaintsFromTheModel) {
    start();
    wait_for_model(0);
    type("abcS");
    wait_for_model(4);
    session_->resize(100, 30);
    wait_for_model(4);  // beyond 80 x 25 the pane must be blank
    EXPECT_EQ(pane("#{pane_width}x#{pane_height} #{scroll_region_upper} #{scroll_region_lower}"), "100x30 0 23");
    type("S");
    wait_for_model(5);
    EXPECT_EQ(visible(capture()[24], 100), "ROW 25 STAYS");
    press("Enter");
    EXPECT_EQ(wait_for_end(), 0);
}

bool eventually(const std::function<bool()>& ready) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A stop from outside, then the shell's fg: the shell's own settings and a
// plain screen while stopped (after SIGTSTP; SIGSTOP cannot be caught), then
// raw keys again and the whole screen repainted from the model, cursor
// included, whatever was drawn meanwhile.
class TerminalStopTest : public TerminalTmuxTest, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalStopTest, AContinueTakesTheTerminalAgainAndRepaintsIt) {
    const int stop = GetParam();
    start_as_job();
    wait_for_model(0);
    type("SVab");
    wait_for_model(4);
    const int pid = driver_pid();
    const std::string raw = pane_settings();
    ASSERT_NE(raw, read_text(dir_.path() / "before"));

    ASSERT_EQ(::kill(pid, stop), 0);
    EXPECT_TRUE(eventually([&] { return process_state(pid) == 'T'; })) << "the driver did not stop";
    if (stop == SIGTSTP) {
        EXPECT_EQ(pane_settings(), read_text(dir_.path() / "before")) << "the terminal was not handed back";
        EXPECT_EQ(pane("#{scroll_region_upper} #{scroll_region_lower} #{cursor_flag}"), "0 24 1");
    }
    scribble("\033[r\033[2J\033[5;5HWHILE STOPPED\r\n");

    std::ofstream(dir_.path() / "continue") << "";
    wait_for_model(4);
    EXPECT_EQ(pane_settings(), raw);
    EXPECT_EQ(pane("#{scroll_region_upper} #{scroll_region_lower}"), "0 23");
    // Keys are raw again, and Ctrl+Z is one of them.
    type("c");
    wait_for_model(5);
    press("C-z");
    wait_for_model(6);
    press("Enter");
    EXPECT_EQ(wait_for_end(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stops, TerminalStopTest, ::testing::Values(SIGTSTP, SIGSTOP),
                         [](const ::testing::TestParamInfo<int>& stop) {
                             return std::string(stop.param == SIGTSTP ? "sigtstp" : "sigstop");
                         });

TEST_F(TerminalTmuxTest, ASmallTerminalSaysWhyUntilItIsLargeEnough) {
    start();
    wait_for_model(0);
    type("ab");
    wait_for_model(2);
    session_->resize(60, 20);
    const std::string notice = "VELDARO needs a terminal of 80 x 25; this one is 60 x 20.";
    const auto only_notice = [&](const PaneText& p) {
        if (p.rows.empty() || visible(p.rows[0], 1000) != notice) return false;
        for (std::size_t i = 1; i < p.rows.size(); ++i) {
            if (!visible(p.rows[i], 1000).empty()) return false;
        }
        return true;
    };
    const PaneText small = session_->wait_for(only_notice);
    EXPECT_TRUE(only_notice(small)) << "row 1 reads '" << (small.rows.empty() ? "" : small.rows[0]) << "'";
    // The run goes on meanwhile; what was typed shows once there is room.
    type("cd");
    eventually([&] { return model().step == 4; });
    EXPECT_TRUE(only_notice(session_->capture()));
    session_->resize(80, 25);
    const Model m = wait_for_model(4);
    EXPECT_EQ(visible(m.rows[0], 80), "abcd");
    press("Enter");
    EXPECT_EQ(wait_for_end(), 0);
}

// Keys typed while the shell's line mode was still in force: their Enter
// reached the terminal's queue as a line feed, and must still end the line.
TEST_F(TerminalTmuxTest, TypeAheadCountsEnterAsEnter) {
    start(shell_wait_for_file("go"));
    type("ab\r");
    // The line mode's own echo shows the keys are queued before the driver runs.
    const PaneText echoed = session_->wait_for([](const PaneText& p) { return !p.rows.empty() && p.rows[0] == "ab"; });
    ASSERT_EQ(echoed.rows.empty() ? "" : echoed.rows[0], "ab");
    std::ofstream(dir_.path() / "go") << "";
    EXPECT_EQ(wait_for_end(), 0) << "Enter did not end the line";
    EXPECT_EQ(model().step, 3) << "a, b and Enter";
}

struct WayOut {
    const char* name;
    enum { KEY, PRESS, SIGNAL } how;
    std::string what;
    int signal;
    int status;  // as the shell reports it: 128 + signal for a crash
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class TerminalWaysOutTest : public TerminalTmuxTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(TerminalWaysOutTest, EveryWayOutHandsTheTerminalBack) {
    const WayOut& way = GetParam();
    start();
    wait_for_model(0);
    type("SV");  // scrolled, cursor shown: state the end must undo
    type("ab");
    Model m = wait_for_model(4);
    if (way.how == WayOut::KEY) type(way.what);
    if (way.how == WayOut::PRESS) press(way.what);
    if (way.how == WayOut::SIGNAL) {
        ASSERT_EQ(::kill(driver_pid(), way.signal), 0);
    }
    EXPECT_EQ(wait_for_end(), way.status);
    if (way.what == "E") {
        m = model();  // the error report moved the cursor
        EXPECT_EQ(m.step, 5);
    }
    expect_handed_back(m.cursor_row, m.cursor_col);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TerminalWaysOutTest,
    ::testing::Values(WayOut{"normal_end", WayOut::PRESS, "Enter", 0, 0},
                      WayOut{"error_report", WayOut::KEY, "E", 0, 0},
                      WayOut{"break_key", WayOut::PRESS, "C-c", 0, 0},
                      WayOut{"sigterm", WayOut::SIGNAL, "", SIGTERM, 0},
                      WayOut{"sighup", WayOut::SIGNAL, "", SIGHUP, 0},
                      WayOut{"sigint", WayOut::SIGNAL, "", SIGINT, 0},
                      WayOut{"crash_segv", WayOut::KEY, "K", 0, 128 + SIGSEGV},
                      WayOut{"crash_abort", WayOut::KEY, "A", 0, 128 + SIGABRT},
                      WayOut{"sigquit", WayOut::SIGNAL, "", SIGQUIT, 128 + SIGQUIT}),
    [](const ::testing::TestParamInfo<WayOut>& way) { return std::string(way.param.name); });

}  // namespace
