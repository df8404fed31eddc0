// A whole dialogue on a real terminal: the program in an 80 x 25 tmux pane,
// each screen compared, as the pane shows it, with the console model's
// screen for the same keys in this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/file_fixtures.hpp"
#include "support/running_binary.hpp"
#include "support/system_words.hpp"
#include "support/tmux_session.hpp"
#include "support/whole_run.hpp"
#include "whole_run/expected_report.hpp"

namespace veldaro::testing {
namespace {

bool shows(const PaneText& pane, const ScreenText& screen) {
    if (pane.rows.size() != screen.rows.size()) return false;
    for (std::size_t i = 0; i < pane.rows.size(); ++i) {
        if (pane.rows[i] != screen.rows[i]) return false;
    }
    return pane.cursor_row == screen.cursor_row && pane.cursor_col == screen.cursor_col;
}

std::string describe(const PaneText& pane) {
    std::string text;
    for (std::size_t i = 0; i < pane.rows.size(); ++i) {
        if (!pane.rows[i].empty()) text += std::to_string(i + 1) + ": [" + pane.rows[i] + "]\n";
    }
    return text + "cursor " + std::to_string(pane.cursor_row) + "," + std::to_string(pane.cursor_col) + "\n";
}

// The answers, one per prompt, for a report on the screen that pauses once.
std::vector<std::string> answers() {
    return {"", "HOME", "35,5,0", "106,37,0", "10", "d", "", ""};
}

std::string list_of_nineteen() {
    std::string list;
    for (int k = 1; k <= 19; ++k) list += std::to_string(60 + 5 * k) + ",SAT " + std::to_string(k) + "\r\n";
    return list;
}

TEST(TerminalRun, EveryScreenMatchesTheModel) {
    if (!TmuxSession::available()) FAIL() << "tmux is not installed (Debian package tmux)";

    // The model: the same answers in this process.
    std::vector<ScreenText> model;
    ScreenText model_end;
    {
        WholeRun run;
        run.write_list(list_of_nineteen());
        std::string typed;
        for (const std::string& answer : answers()) typed += answer + "\n";
        run.run(typed);
        for (std::size_t k = 0; k < run.prompts_shown(); ++k) model.push_back(run.screen_at_prompt(k));
        model_end = run.final_screen();
    }
    ASSERT_EQ(model.size(), answers().size());

    TempDirectory directory;
    write_file(directory.path() / "SATELLIT.LST", list_of_nineteen());
    // After the program, the shell keeps the pane as the program left it
    // and notes the exit status in a file.
    const auto status_file = directory.path() / "exit-status";
    TmuxSession session(std::string(VELDARO_BINARY) + "; echo $? > exit-status; exec cat >/dev/null",
                        directory.path());
    ASSERT_TRUE(session.started());
    for (std::size_t k = 0; k < model.size(); ++k) {
        SCOPED_TRACE("prompt " + std::to_string(k));
        const PaneText pane = session.wait_for([&](const PaneText& p) { return shows(p, model[k]); });
        ASSERT_TRUE(shows(pane, model[k])) << "pane:\n" << describe(pane) << "model:\n" << describe(model[k]);
        session.type(answers()[k] + "\r");
    }
    const PaneText last = session.wait_for([&](const PaneText& p) {
        return std::filesystem::exists(status_file) && shows(p, model_end);
    });
    EXPECT_TRUE(shows(last, model_end)) << "pane:\n" << describe(last) << "model:\n" << describe(model_end);
    ASSERT_TRUE(std::filesystem::exists(status_file));
    EXPECT_EQ(read_file(status_file), "0\n");
}

// Ctrl+C is the break key: at a prompt it ends the run at once, with no
// message and nothing typed, and the exit status is 0.
TEST(TerminalRun, CtrlCEndsQuietlyAtAPrompt) {
    if (!TmuxSession::available()) FAIL() << "tmux is not installed (Debian package tmux)";
    TempDirectory directory;
    const auto status_file = directory.path() / "exit-status";
    // The shell traps the interrupt key (a trap, unlike an ignore, is not
    // inherited), so that whatever shell runs it outlives the break and
    // records the exit status.
    TmuxSession session("trap : INT; " + std::string(VELDARO_BINARY) + "; echo $? > exit-status; exec cat >/dev/null",
                        directory.path());
    ASSERT_TRUE(session.started());
    const auto at_name_prompt = [](const PaneText& p) {
        return !p.rows.empty() && p.rows[0] == words::SITE_NAME_ASKED + "HO";
    };
    // Keys typed before the program takes the terminal would pass through
    // its line discipline (CR made LF), so typing waits for the title.
    const auto at_title = [](const PaneText& p) {
        return p.rows.size() >= 20 && p.rows[19].find(words::TITLE_PROMPT) != std::string::npos;
    };
    const PaneText title = session.wait_for(at_title);
    ASSERT_TRUE(at_title(title)) << describe(title);
    session.type("\rHO");
    const PaneText asked = session.wait_for(at_name_prompt);
    ASSERT_TRUE(at_name_prompt(asked)) << describe(asked);
    session.press("C-c");
    const PaneText last = session.wait_for([&](const PaneText&) { return std::filesystem::exists(status_file); });
    ASSERT_TRUE(std::filesystem::exists(status_file));
    EXPECT_EQ(read_file(status_file), "0\n");
    EXPECT_EQ(last.rows, asked.rows);
}

namespace fs = std::filesystem;

// The program's process: the one running this build's binary in `directory`.
pid_t program_in(const fs::path& directory) {
    const fs::path binary = fs::canonical(VELDARO_BINARY);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code gone;
        if (fs::read_symlink(entry.path() / "exe", gone) == binary &&
            fs::read_symlink(entry.path() / "cwd", gone) == directory) {
            return std::stoi(name);
        }
    }
    return -1;
}

// The settings of a terminal as stty -g gives them, read from outside.
std::string terminal_settings(const std::string& tty) {
    std::string text;
    if (FILE* out = ::popen(("stty -g < " + tty).c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
        ::pclose(out);
    }
    return text;
}

std::string text_of(const fs::path& path) { return fs::exists(path) ? read_file(path) : ""; }

// A SIGTERM sent, then the process watched until it is gone: whether it
// ended, and whether it was seen stopped (state T) on the way.
struct TermOutcome {
    bool ended = false;
    bool stopped_again = false;
};

TermOutcome terminate_and_watch(pid_t pid) {
    TermOutcome outcome;
    if (::kill(pid, SIGTERM) != 0) return outcome;
    outcome.ended = RunningBinary::wait_until([&] {
        const char state = process_state(pid);
        outcome.stopped_again = outcome.stopped_again || state == 'T';
        return state == 'Z' || state == '\0';
    });
    return outcome;
}

// The program as a job of an interactive shell (the one kind that gives a
// job the terminal, and takes it back when the job stops), writing a long
// report to a file. When the job has stopped, the shell waits for the file
// "continue", then brings the job back with fg and notes its status.
class StopDuringAFileReport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TmuxSession::available()) << "tmux is needed";
        write_file(dir_ / "SATELLIT.LST", repeated_first_record(2000000));
        const std::string job = std::string("set -m; ") + VELDARO_BINARY +
                                "; " + shell_wait_for_file("continue") + "fg >/dev/null; echo $? > status";
        session_ = std::make_unique<TmuxSession>("stty -g > before; bash --norc --noprofile -i -c '" + job +
                                                     "' 2>/dev/null; stty -g > after; exec cat >/dev/null",
                                                 dir_);
        ASSERT_TRUE(session_->started());
        const auto at_title = [](const PaneText& p) {
            return p.rows.size() >= 20 && p.rows[19].find(words::TITLE_PROMPT) != std::string::npos;
        };
        ASSERT_TRUE(at_title(session_->wait_for(at_title)));
        session_->type("\rHOME\r35,5,0\r106,37,0\r10\rW\rreport.txt\r");
        const bool writing = RunningBinary::wait_until([&] {
            std::error_code error;
            return fs::file_size(dir_ / "REPORT.TXT", error) > report_head().size() && !error;
        });
        ASSERT_TRUE(writing) << "the report never got its first rows";
        pid_ = program_in(dir_);
        ASSERT_GT(pid_, 0);
        tty_ = session_->query("#{pane_tty}");
    }

    // Stops the job with SIGTSTP from outside: it stops, the terminal handed back.
    void stop() {
        ASSERT_EQ(::kill(pid_, SIGTSTP), 0);
        ASSERT_TRUE(RunningBinary::wait_until([&] { return process_state(pid_) == 'T'; }))
            << "the report went on instead of stopping";
        EXPECT_EQ(terminal_settings(tty_), text_of(dir_ / "before")) << "the terminal was not handed back";
    }

    // SIGTERM: the process ends, never stopped again, the file at a row end.
    void end_with_term() {
        const TermOutcome term = terminate_and_watch(pid_);
        EXPECT_TRUE(term.ended) << "the run did not end (state " << process_state(pid_) << ")";
        EXPECT_FALSE(term.stopped_again) << "the process stopped itself after the continue";
        const ReportOfRepeats report = read_report_of_repeats(read_file(dir_ / "REPORT.TXT"));
        EXPECT_TRUE(report.whole) << "the file holds more than the head and whole rows";
    }

    TempDirectory directory_;
    const fs::path dir_ = fs::canonical(directory_.path());
    std::unique_ptr<TmuxSession> session_;
    pid_t pid_ = -1;
    std::string tty_;
};

// The shell's fg continues it: the terminal is taken again, SIGTERM ends the
// run, the terminal is handed back and fg reports the quiet end (status 0).
TEST_F(StopDuringAFileReport, FgContinuesItAndTermEndsIt) {
    stop();
    std::ofstream(dir_ / "continue") << "";
    EXPECT_TRUE(RunningBinary::wait_until([&] { return process_state(pid_) != 'T'; })) << "fg did not continue it";
    end_with_term();
    EXPECT_TRUE(RunningBinary::wait_until([&] { return !text_of(dir_ / "after").empty(); })) << "the shell did not end";
    EXPECT_EQ(text_of(dir_ / "status"), "0\n");
    EXPECT_EQ(text_of(dir_ / "after"), text_of(dir_ / "before")) << "stty -g changed";
}

// A supervisor's SIGCONT continues it in the background, where the shell
// keeps the terminal: the report goes on without touching the terminal
// (which would stop the process again), and SIGTERM ends it.
TEST_F(StopDuringAFileReport, AContinueInTheBackgroundGoesOnAndTermEndsIt) {
    stop();
    const std::string shells = terminal_settings(tty_);
    ASSERT_EQ(::kill(pid_, SIGCONT), 0);
    EXPECT_TRUE(RunningBinary::wait_until([&] { return process_state(pid_) != 'T'; }));
    end_with_term();
    EXPECT_EQ(terminal_settings(tty_), shells) << "the shell's terminal settings were changed";
    std::ofstream(dir_ / "continue") << "";
}

// The program as a job of an interactive shell, ended while in the
// background: stopped with SIGTSTP (at a prompt, or while it waits for a
// print command that read one line and then reads no more), continued by
// the shell's bg, then sent SIGTERM. With the terminal's tostop set, a write
// from the background would stop it again (SIGTTOU); without it, it would
// draw over what the shell shows. Either way the run must end, exit 0 (the
// quiet end of SIGTERM), writing nothing and leaving the shell's settings.
// What the shell writes once the job runs in the background, so that the
// pane's cursor is the shell's and not where the program left it.
const std::string SHELL_LINE = "the shell has the terminal";

struct BackgroundCase {
    const char* name;
    bool tostop;
    bool printing;
};

void PrintTo(const BackgroundCase& row, std::ostream* out) { *out << row.name; }

class EndInTheBackground : public ::testing::TestWithParam<BackgroundCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(TmuxSession::available()) << "tmux is needed";
        write_file(dir_ / "SATELLIT.LST", EXAMPLE_LIST);
        // The print command notes its process id, so that the case can end
        // it: it runs in a session of its own and outlives the program.
        const std::string printer =
            GetParam().printing ? "VELDARO_LPT1=\"|read -r line; echo \\$\\$ > printer.pid; exec sleep 600\" " : "";
        const std::string job = "set -m; " + printer + VELDARO_BINARY + "; " + shell_wait_for_file("bg") +
                                "bg >/dev/null; echo " + SHELL_LINE + "; wait %1; echo $? > status";
        session_ = std::make_unique<TmuxSession>(std::string("stty ") + (GetParam().tostop ? "" : "-") +
                                                     "tostop; stty -g > before; bash --norc --noprofile -i -c '" +
                                                     job + "' 2>/dev/null; stty -g > after; exec cat >/dev/null",
                                                 dir_);
        ASSERT_TRUE(session_->started());
        const auto at_title = [](const PaneText& p) {
            return p.rows.size() >= 20 && p.rows[19].find(words::TITLE_PROMPT) != std::string::npos;
        };
        ASSERT_TRUE(at_title(session_->wait_for(at_title)));
        if (GetParam().printing) {
            session_->type("\rHOME\r35,5,0\r106,37,0\r10\rP\r");
            ASSERT_TRUE(RunningBinary::wait_until([&] { return !text_of(dir_ / "printer.pid").empty(); }))
                << "the print command never read its first line";
        } else {
            session_->type("\rHO");
            const auto at_name_prompt = [](const PaneText& p) {
                return !p.rows.empty() && p.rows[0] == words::SITE_NAME_ASKED + "HO";
            };
            ASSERT_TRUE(at_name_prompt(session_->wait_for(at_name_prompt)));
        }
        pid_ = program_in(dir_);
        ASSERT_GT(pid_, 0);
        tty_ = session_->query("#{pane_tty}");
    }

    TempDirectory directory_;
    const fs::path dir_ = fs::canonical(directory_.path());
    const KillAtEnd printer_{dir_ / "printer.pid"};
    std::unique_ptr<TmuxSession> session_;
    pid_t pid_ = -1;
    std::string tty_;
};

TEST_P(EndInTheBackground, StopBgAndTermEndTheRunAndLeaveTheShellsTerminal) {
    ASSERT_EQ(::kill(pid_, SIGTSTP), 0);
    ASSERT_TRUE(RunningBinary::wait_until([&] { return process_state(pid_) == 'T'; })) << "the stop was not acted on";
    EXPECT_EQ(terminal_settings(tty_), text_of(dir_ / "before")) << "the terminal was not handed back";

    std::ofstream(dir_ / "bg") << "";
    ASSERT_TRUE(RunningBinary::wait_until([&] {
        const char state = process_state(pid_);
        return state != 'T' && state != '\0';
    })) << "bg did not continue it (state " << process_state(pid_) << ")";
    const auto shell_wrote = [](const PaneText& p) {
        return std::any_of(p.rows.begin(), p.rows.end(),
                           [](const std::string& row) { return row.find(SHELL_LINE) != std::string::npos; });
    };
    const PaneText shells = session_->wait_for(shell_wrote);
    ASSERT_TRUE(shell_wrote(shells)) << describe(shells);

    const TermOutcome term = terminate_and_watch(pid_);
    EXPECT_TRUE(term.ended) << "the run did not end (state " << process_state(pid_) << ")";
    EXPECT_FALSE(term.stopped_again) << "the process stopped instead of ending";
    EXPECT_TRUE(RunningBinary::wait_until([&] { return !text_of(dir_ / "after").empty(); })) << "the shell did not end";
    EXPECT_EQ(text_of(dir_ / "status"), "0\n");
    EXPECT_EQ(text_of(dir_ / "after"), text_of(dir_ / "before")) << "stty -g changed";
    const PaneText last = session_->capture();
    EXPECT_TRUE(last.rows == shells.rows && last.cursor_row == shells.cursor_row &&
                last.cursor_col == shells.cursor_col)
        << "written to from the background:\n" << describe(last) << "the shell's pane:\n" << describe(shells);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, EndInTheBackground,
    ::testing::Values(BackgroundCase{"AtAPromptWithTostop", true, false},
                      BackgroundCase{"AtAPrompt", false, false},
                      BackgroundCase{"WaitingForAPrintCommandWithTostop", true, true},
                      BackgroundCase{"WaitingForAPrintCommand", false, true}),
    [](const ::testing::TestParamInfo<BackgroundCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace veldaro::testing
