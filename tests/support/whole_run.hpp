// Whole runs of the program in this process: keys typed ahead, the console
// without a terminal, a recording printer 1, and a temporary working
// directory. The screen is kept each time the program starts waiting for an
// answer, as the operator saw it then.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_fixtures.hpp"
#include "support/recording_printer.hpp"
#include "support/scripted_keys.hpp"
#include "textio/run_state.hpp"

namespace veldaro::testing {

// The 25 rows as text, blanks at their ends dropped, and the cursor.
struct ScreenText {
    std::array<std::string, SCREEN_ROWS> rows;
    int cursor_row = 1;
    int cursor_col = 1;
    bool operator==(const ScreenText&) const = default;
};

ScreenText screen_text(const Console& console);

// The rows as the operator reads them: row number and text, empty rows left
// out, for readable failure messages.
std::string describe(const ScreenText& screen);

// A screen given as its non-empty rows (blanks at their ends dropped).
struct ShownRow {
    int row;
    std::string text;
};
ScreenText make_screen(std::initializer_list<ShownRow> rows, int cursor_row, int cursor_col);

// Hands out the keys of `keys` and keeps the screen each time the first key
// of an answer is asked for.
class PromptScreens : public KeySource {
public:
    PromptScreens(KeySource& keys, const Console& console) : keys_(keys), console_(console) {}

    bool take_break() override { return keys_.take_break(); }
    std::optional<Key> wait_key() override;
    void discard_keys() override { keys_.discard_keys(); }

    const std::vector<ScreenText>& screens() const { return screens_; }

private:
    KeySource& keys_;
    const Console& console_;
    bool at_answer_start_ = true;
    std::vector<ScreenText> screens_;
};

// Lines joined with CR LF, each ending with one.
std::string crlf_lines(std::initializer_list<std::string_view> lines);
std::string crlf_lines(const std::vector<std::string>& lines);

// A report row built column by column: position cell at 3, name at 13,
// azimuth at 34, elevation at 45, magnetic at 58 (for names that end before
// column 34).
std::string report_row_text(std::string_view position, std::string_view name,
                            std::string_view azimuth, std::string_view elevation,
                            std::string_view magnetic);

// One run in a fresh working directory. Printer 1 records what it gets.
class WholeRun {
public:
    WholeRun();
    WholeRun(const WholeRun&) = delete;
    WholeRun& operator=(const WholeRun&) = delete;

    // Writes SATELLIT.LST into the working directory.
    void write_list(std::string_view bytes) const;
    // Types `keys` ahead of every prompt and runs the program to its end.
    void run(std::string_view keys);

    const ScreenText& screen_at_prompt(std::size_t k) const { return prompts_.screens().at(k); }
    std::size_t prompts_shown() const { return prompts_.screens().size(); }
    // The screen as the program left it.
    ScreenText final_screen() const { return screen_text(state.console); }
    std::string file(std::string_view name) const;
    bool exists(std::string_view name) const;

    TempDirectory directory;
    ScriptedKeys keys;
    RecordingPrinter printer;
    RunState state;

private:
    PromptScreens prompts_{keys, state.console};
};

}  // namespace veldaro::testing
