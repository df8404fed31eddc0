#include "textio/line_input.hpp"

#include "textio/console.hpp"
#include "textio/parse_number.hpp"
#include "textio/run_state.hpp"

namespace veldaro {

namespace {

constexpr std::uint8_t KEY_ENTER = 13;
constexpr std::uint8_t KEY_BACKSPACE = 8;
constexpr std::uint8_t KEY_ESC = 27;

// Takes back one cell: cursor left, a blank over the character, cursor left.
constexpr std::string_view ERASE_CELL = "\x1d \x1d";

// The question form's ending, added whatever the prompt ends with.
constexpr std::string_view QUESTION_MARK = "? ";

// Waits for the next key, honouring a break request before every look.
Key wait_for_key(RunState& run) {
    for (;;) {
        break_test(run);
        // Without a keyboard no line can end; end the run as a break would.
        if (run.keys == nullptr) throw BreakRequest{};
        if (const std::optional<Key> key = run.keys->wait_key()) return *key;
    }
}

void erase_last(RunState& run) {
    --run.input.length;
    console_write(run.console, ERASE_CELL);
}

void append_char(RunState& run, std::uint8_t ch) {
    InputLine& line = run.input;
    if (line.length >= MAX_LINE_CHARS) return;
    line.chars[line.length++] = ch;
    const char echo = static_cast<char>(ch);
    console_write(run.console, std::string_view(&echo, 1));
}

// Applies one key to the line; true when it was Enter.
bool apply_key(RunState& run, Key key) {
    InputLine& line = run.input;
    const bool left_arrow = key.ch == 0 && key.code == KEY_CODE_LEFT_ARROW;
    if (key.ch == KEY_ENTER) return true;
    if (key.ch == KEY_BACKSPACE || left_arrow) {
        if (line.length > 0) erase_last(run);
    } else if (key.ch == KEY_ESC) {
        while (line.length > 0) erase_last(run);
    } else {
        append_char(run, key.ch);
    }
    return false;
}

bool is_separator_blank(std::uint8_t ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }

void skip_blanks(InputLine& line) {
    while (line.position < line.length && is_separator_blank(line.chars[line.position])) {
        ++line.position;
    }
}

// Skips one comma if it comes next; true when it did.
bool skip_comma(InputLine& line) {
    if (line.position < line.length && line.chars[line.position] == ',') {
        ++line.position;
        return true;
    }
    return false;
}

std::string line_text(const InputLine& line, std::size_t from, std::size_t to) {
    return std::string(reinterpret_cast<const char*>(line.chars.data()) + from, to - from);
}

// Finds `ch` from the position on; the line's length when it is absent.
std::size_t find_from(const InputLine& line, std::uint8_t ch) {
    std::size_t i = line.position;
    while (i < line.length && line.chars[i] != ch) ++i;
    return i;
}

}  // namespace

void break_test(RunState& run) {
    // Both sources are asked, so a break the key source holds is not left
    // over once the flag has been honoured.
    const bool from_keys = run.keys != nullptr && run.keys->take_break();
    if (!run.break_requested && !from_keys) return;
    run.break_requested = false;
    if (run.keys != nullptr) run.keys->discard_keys();
    throw BreakRequest{};
}

void row_end_test(RunState& run) {
    if (run.keys == nullptr) return;
    run.keys->serve_signals();
    if (run.keys->end_requested()) break_test(run);
}

void read_prompted_line(RunState& run, std::string_view prompt, bool add_question_mark) {
    console_write(run.console, prompt);
    if (add_question_mark) console_write(run.console, QUESTION_MARK);
    run.input.length = 0;
    run.input.position = 0;
    const bool was_visible = run.console.cursor_visible;
    console_set_cursor_visible(run.console, true);
    while (!apply_key(run, wait_for_key(run))) {
    }
    console_set_cursor_visible(run.console, was_visible);
    console_write(run.console, "\r");
}

std::string next_text_item(RunState& run) {
    InputLine& line = run.input;
    skip_blanks(line);
    if (line.position >= line.length) return {};
    if (line.chars[line.position] == '"') {
        ++line.position;
        const std::size_t close = find_from(line, '"');
        std::string item = line_text(line, line.position, close);
        line.position = static_cast<std::uint16_t>(close);
        if (close < line.length) {
            ++line.position;
            skip_blanks(line);
            skip_comma(line);
        }
        return item;
    }
    const std::size_t end = find_from(line, ',');
    std::string item = line_text(line, line.position, end);
    line.position = static_cast<std::uint16_t>(end);
    skip_comma(line);
    return item;
}

Extended next_number_item(RunState& run) {
    InputLine& line = run.input;
    skip_blanks(line);
    const std::string_view text(reinterpret_cast<const char*>(line.chars.data()), line.length);
    const ParsedNumber parsed = parse_number_text(text, line.position);
    line.position = static_cast<std::uint16_t>(parsed.stop);
    skip_blanks(line);
    if (skip_comma(line)) skip_blanks(line);
    return parsed.valid ? parsed.value : Extended{0};
}

}  // namespace veldaro
