// The whole program, in this process, from arbitrary keys and an arbitrary
// SATELLIT.LST, in a fresh temporary directory per input (removed after the
// run), with the console kept in memory and a recording printer 1.
//
// Input: one options byte (its two low bits a printer failure: none, out of
// paper, I/O error, time-out; its six high bits the character, from 1, that
// meets it; 0 never), then the keys up to the first FFh byte, then the list
// (no list file when no FFh byte comes). A key byte is its character, with
// CR and LF as Enter; 00h and the next byte are character 0 with that key
// code; FEh asks for a break once the keys before it are taken.
//
// Inputs whose typed lines hold a directory separator or a serial port name
// are turned away, so a report file cannot leave the directory and no port
// is opened.
//
// Every run ends; it ends quietly on a break, with the closing screen, or
// with an error report whose number is one the program can meet here; no
// file is left open, at most one file besides the list is made, and after
// the closing screen that report file is made of whole lines.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/program_flow.hpp"
#include "fuzz_check.hpp"
#include "support/screen_text.hpp"
#include "support/system_words.hpp"
#include "support/whole_run.hpp"

namespace {

using veldaro::Key;
using veldaro::KeySource;
using veldaro::fuzzing::one_of;
using veldaro::fuzzing::require;
using veldaro::testing::WholeRun;
using veldaro::testing::row_text;
namespace words = veldaro::testing::words;

constexpr std::uint8_t LIST_MARK = 0xFF;
constexpr std::uint8_t BREAK_MARK = 0xFE;

// Remembers whether the run was ended by a break request.
class BreakWatch : public KeySource {
public:
    explicit BreakWatch(KeySource& keys) : keys_(keys) {}
    bool take_break() override {
        const bool pending = keys_.take_break();
        broke = broke || pending;
        return pending;
    }
    std::optional<Key> wait_key() override { return keys_.wait_key(); }
    void discard_keys() override { keys_.discard_keys(); }

    bool broke = false;

private:
    KeySource& keys_;
};

// The lines as the line editor leaves them when Enter ends each one.
bool lines_stay_inside(const std::vector<Key>& keys) {
    std::string line;
    const auto harmless = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text.find_first_of("/\\") == std::string::npos && text.find("COM1:") == std::string::npos &&
               text.find("COM2:") == std::string::npos;
    };
    for (const Key& key : keys) {
        if (key.ch == 13) {
            if (!harmless(line)) return false;
            line.clear();
        } else if (key.ch == 8 || (key.ch == 0 && key.code == veldaro::KEY_CODE_LEFT_ARROW)) {
            if (!line.empty()) line.pop_back();
        } else if (key.ch == 27) {
            line.clear();
        } else if (line.size() < veldaro::MAX_LINE_CHARS) {
            line.push_back(static_cast<char>(key.ch));
        }
    }
    return true;
}

std::string row_before_cursor(const veldaro::Console& console) {
    std::string text;
    for (int col = 1; col < console.cursor_col; ++col) {
        text.push_back(static_cast<char>(veldaro::console_cell(console, console.cursor_row, col).ch));
    }
    return text;
}

// The number of the error report that ends right before the cursor, or 0.
unsigned reported_error(const veldaro::Console& console) {
    const std::string text = row_before_cursor(console);
    constexpr std::string_view LEAD = "Error ";
    constexpr std::string_view MIDDLE = "  at pgm-ctr: ";
    if (text.rfind(LEAD, 0) != 0 || text.back() != ' ') return 0;
    const std::size_t middle = text.find(MIDDLE);
    if (middle == std::string::npos) return 0;
    const std::string number = text.substr(LEAD.size(), middle - LEAD.size());
    const std::string place = text.substr(middle + MIDDLE.size(), text.size() - 1 - middle - MIDDLE.size());
    const auto all_digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 5 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!all_digits(number) || !all_digits(place)) return 0;
    return static_cast<unsigned>(std::stoul(number));
}

void check_closing_screen(const veldaro::Console& console) {
    require(row_text(console, 4) == words::THANKS_LINE && row_text(console, 6) == words::FEEDBACK_LINE &&
                row_text(console, 7) == words::CONTACT_LINE,
            "a run without a break or an error ends on the closing screen");
    require(console.cursor_row == 8 && console.cursor_col == 1, "the closing screen leaves the cursor below it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t mark = rest.find(static_cast<char>(LIST_MARK));
    const std::string_view typed = rest.substr(0, mark);

    std::vector<Key> keys;
    std::vector<std::size_t> breaks;  // a break after this many keys
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(typed[i]);
        if (b == BREAK_MARK) breaks.push_back(keys.size());
        else if (b == 0 && i + 1 < typed.size()) keys.push_back({0, static_cast<std::uint8_t>(typed[++i])});
        else keys.push_back({b == '\n' ? std::uint8_t{13} : b, 0});
    }
    if (!lines_stay_inside(keys)) return -1;

    WholeRun run;
    if (mark != std::string_view::npos) run.write_list(rest.substr(mark + 1));
    std::size_t queued = 0;
    for (std::size_t k = 0; k <= keys.size(); ++k) {
        while (queued < breaks.size() && breaks[queued] == k) {
            run.keys.break_after_queued();
            ++queued;
        }
        if (k < keys.size()) run.keys.key(keys[k]);
    }
    if ((options >> 2) != 0) {
        veldaro::PrinterStatus status;
        status.out_of_paper = (options & 3) == 1;
        status.io_error = (options & 3) == 2;
        status.timeout = (options & 3) == 3;
        run.printer.fail_at(options >> 2, status);
    }
    BreakWatch watch(run.keys);
    run.state.keys = &watch;

    veldaro::run_program(run.state);

    const veldaro::Console& console = run.state.console;
    require(run.state.files.entries.empty(), "the end of the run leaves no file open");
    require(console.cursor_row >= 1 && console.cursor_row <= veldaro::SCREEN_ROWS && console.cursor_col >= 1 &&
                console.cursor_col <= console.width,
            "the cursor stays on the screen");
    std::vector<std::filesystem::path> made;
    for (const auto& entry : std::filesystem::directory_iterator(run.directory.path())) {
        if (mark == std::string_view::npos || entry.path().filename() != "SATELLIT.LST") made.push_back(entry.path());
    }
    require(made.size() <= 1, "a run makes at most the one report file");
    if (watch.broke) return 0;
    const unsigned error = reported_error(console);
    if (error == 0) {
        check_closing_screen(console);
        if (!made.empty()) {
            // A report file that was finished opens with its empty line and
            // ends with a whole line.
            const std::string report = veldaro::testing::read_file(made.front());
            require(report.rfind("\r\n", 0) == 0 && report.size() >= 4 && report.compare(report.size() - 2, 2, "\r\n") == 0,
                    "a finished report file holds whole lines from its empty first line on");
        }
        return 0;
    }
    require(one_of(error, {6, 24, 27, 53, 54, 57, 62, 64, 75}),
            "a run ends only with an error the program can meet here");
    return 0;
}
