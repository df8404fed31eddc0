// A whole dialogue on a real terminal: the program in an 80 x 25 tmux pane,
// each screen compared, as the pane shows it, with the console model's
// screen for the same keys in this process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_fixtures.hpp"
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
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";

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
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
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

}  // namespace
}  // namespace veldaro::testing
