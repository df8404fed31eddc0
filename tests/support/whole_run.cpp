#include "support/whole_run.hpp"

#include <filesystem>
#include <sstream>

#include "dialogue/program_flow.hpp"
#include "support/screen_text.hpp"

namespace veldaro::testing {

ScreenText screen_text(const Console& console) {
    ScreenText screen;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        screen.rows[static_cast<std::size_t>(row - 1)] = row_text(console, row);
    }
    screen.cursor_row = console.cursor_row;
    screen.cursor_col = console.cursor_col;
    return screen;
}

std::string describe(const ScreenText& screen) {
    std::ostringstream out;
    for (std::size_t i = 0; i < screen.rows.size(); ++i) {
        if (!screen.rows[i].empty()) out << (i + 1) << ": [" << screen.rows[i] << "]\n";
    }
    out << "cursor " << screen.cursor_row << "," << screen.cursor_col << "\n";
    return out.str();
}

ScreenText make_screen(std::initializer_list<ShownRow> rows, int cursor_row, int cursor_col) {
    ScreenText screen;
    for (const ShownRow& shown : rows) {
        std::string& text = screen.rows.at(static_cast<std::size_t>(shown.row - 1));
        text = shown.text;
        text.erase(text.find_last_not_of(' ') + 1);
    }
    screen.cursor_row = cursor_row;
    screen.cursor_col = cursor_col;
    return screen;
}

std::optional<Key> PromptScreens::wait_key() {
    if (at_answer_start_) screens_.push_back(screen_text(console_));
    const std::optional<Key> key = keys_.wait_key();
    at_answer_start_ = key.has_value() && key->ch == 13;
    return key;
}

std::string crlf_lines(std::initializer_list<std::string_view> lines) {
    std::string bytes;
    for (std::string_view line : lines) bytes.append(line).append("\r\n");
    return bytes;
}

std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes.append(line).append("\r\n");
    return bytes;
}

std::string report_row_text(std::string_view position, std::string_view name,
                            std::string_view azimuth, std::string_view elevation,
                            std::string_view magnetic) {
    std::string line;
    const auto put = [&line](std::size_t column, std::string_view cell) {
        line.resize(column - 1, ' ');
        line.append(cell);
    };
    put(3, position);
    put(13, name);
    put(34, azimuth);
    put(45, elevation);
    put(58, magnetic);
    return line;
}

WholeRun::WholeRun() {
    console_start(state.console, DisplayStart{}, nullptr);
    state.keys = &prompts_;
    state.printers[0].port = &printer;
}

void WholeRun::write_list(std::string_view bytes) const {
    write_file(directory.path() / "SATELLIT.LST", bytes);
}

void WholeRun::run(std::string_view typed) {
    keys.type(typed);
    run_program(state);
}

std::string WholeRun::file(std::string_view name) const { return read_file(directory.path() / name); }

bool WholeRun::exists(std::string_view name) const {
    return std::filesystem::exists(directory.path() / name);
}

}  // namespace veldaro::testing
