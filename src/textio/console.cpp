#include "textio/console.hpp"

#include <algorithm>

namespace veldaro {

namespace {

constexpr std::uint8_t CODE_BELL = 7;
constexpr std::uint8_t CODE_TAB = 9;
constexpr std::uint8_t CODE_LINE_FEED = 10;
constexpr std::uint8_t CODE_HOME = 11;
constexpr std::uint8_t CODE_CLEAR = 12;
constexpr std::uint8_t CODE_RETURN = 13;
constexpr std::uint8_t CODE_RIGHT = 28;
constexpr std::uint8_t CODE_LEFT = 29;
constexpr std::uint8_t CODE_UP = 30;
constexpr std::uint8_t CODE_DOWN = 31;
constexpr int TAB_STOP = 8;

// Columns of a display mode: the 40-column text modes and the 320-dot
// graphics modes give 40; the 80-column text modes, monochrome and every
// other mode give 80.
int mode_width(std::uint8_t mode) {
    switch (mode) {
    case 0: case 1: case 4: case 5: return 40;
    default: return 80;
    }
}

// The mode with the other width, or nothing where the display has none.
std::optional<std::uint8_t> width_twin(std::uint8_t mode) {
    constexpr std::uint8_t TWINS[] = {2, 3, 0, 1, 6, 6, 4};
    if (mode < std::size(TWINS)) return TWINS[mode];
    return std::nullopt;
}

Cell& cell_at(Console& c, int row, int col) { return c.cells[screen_cell_index(row, col)]; }

// Every sink call goes through here, so a headless console costs one test.
template <typename Event>
void notify(Console& c, Event event) {
    if (c.sink != nullptr) event(*c.sink);
}

// The bracket of one operation: begin on entry, end on leaving.
class Operation {
public:
    explicit Operation(Console& c) : c_(c) {
        notify(c_, [this](DisplaySink& s) { s.operation_begin(c_); });
    }
    ~Operation() {
        notify(c_, [this](DisplaySink& s) { s.operation_end(c_); });
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    Console& c_;
};

// The cursor moves down from its row to `to_row`: tell the sink first.
void move_down(Console& c, int to_row) {
    const int from_row = c.cursor_row;
    notify(c, [&](DisplaySink& s) { s.row_left(c, from_row, to_row); });
    c.cursor_row = to_row;
}

// Rows 2 to 24 move up one row; row 24 becomes blank; row 25 stays. The
// cursor ends on row 24. The sink hears that the cursor's row was left for
// the row below the window, then that the window scrolled.
void scroll_window(Console& c) {
    const int from_row = std::min(c.cursor_row, WINDOW_ROWS);
    notify(c, [&](DisplaySink& s) { s.row_left(c, from_row, WINDOW_ROWS + 1); });
    c.cursor_row = WINDOW_ROWS;
    const auto row_start = [&](int row) {
        return c.cells.begin() + static_cast<std::ptrdiff_t>(screen_cell_index(row, 1));
    };
    std::copy(row_start(2), row_start(WINDOW_ROWS + 1), row_start(1));
    std::fill(row_start(WINDOW_ROWS), row_start(WINDOW_ROWS + 1), Cell{' ', c.attribute});
    notify(c, [&](DisplaySink& s) { s.window_scrolled(c); });
}

// A line end: column 1 of the next row; from row 24 or 25 the window scrolls.
void line_end(Console& c) {
    c.cursor_col = 1;
    if (c.cursor_row < WINDOW_ROWS) {
        move_down(c, c.cursor_row + 1);
    } else {
        scroll_window(c);
    }
}

// Blanks the whole screen with the attribute; the sink sees the old cells
// first. The caller sets the cursor and reports screen_cleared.
void blank_screen(Console& c) {
    notify(c, [&](DisplaySink& s) { s.screen_clearing(c); });
    c.cells.fill(Cell{' ', c.attribute});
}

void clear_screen(Console& c) {
    blank_screen(c);
    c.cursor_row = 1;
    c.cursor_col = 1;
    c.wrap_pending = false;
    notify(c, [&](DisplaySink& s) { s.screen_cleared(c); });
}

// Stores one character at the cursor and advances, wrapping at the right
// edge. A wrap off row 24 or 25 by the last character of a write leaves the
// scroll owed to the next write.
void put_char(Console& c, std::uint8_t ch, bool last_of_write) {
    cell_at(c, c.cursor_row, c.cursor_col) = Cell{ch, c.attribute};
    notify(c, [&](DisplaySink& s) { s.cell_changed(c, c.cursor_row, c.cursor_col); });
    if (++c.cursor_col <= c.width) return;
    if (last_of_write && c.cursor_row >= WINDOW_ROWS) {
        c.cursor_row = WINDOW_ROWS;
        c.cursor_col = 1;
        c.wrap_pending = true;
    } else {
        line_end(c);
    }
}

void cursor_right(Console& c) {
    if (c.cursor_col < c.width) {
        ++c.cursor_col;
    } else if (c.cursor_row < WINDOW_ROWS) {
        c.cursor_col = 1;
        move_down(c, c.cursor_row + 1);
    }
}

void cursor_left(Console& c) {
    if (c.cursor_col > 1) {
        --c.cursor_col;
    } else if (c.cursor_row > 1) {
        --c.cursor_row;
        c.cursor_col = c.width;
    }
}

void write_byte(Console& c, std::uint8_t ch, bool last_of_write) {
    switch (ch) {
    case CODE_BELL:
        notify(c, [&](DisplaySink& s) { s.bell(c); });
        break;
    case CODE_TAB: {
        const int blanks = TAB_STOP - (c.cursor_col - 1) % TAB_STOP;
        for (int i = 1; i <= blanks; ++i) put_char(c, ' ', last_of_write && i == blanks);
        break;
    }
    case CODE_LINE_FEED:
    case CODE_RETURN:
        line_end(c);
        break;
    case CODE_HOME:
        c.cursor_row = 1;
        c.cursor_col = 1;
        break;
    case CODE_CLEAR:
        clear_screen(c);
        break;
    case CODE_RIGHT:
        cursor_right(c);
        break;
    case CODE_LEFT:
        cursor_left(c);
        break;
    case CODE_UP:
        if (c.cursor_row > 1) --c.cursor_row;
        break;
    case CODE_DOWN:
        if (c.cursor_row < WINDOW_ROWS) move_down(c, c.cursor_row + 1);
        break;
    default:
        put_char(c, ch, last_of_write);
        break;
    }
}

// Switches to `mode`, which blanks the screen and homes the cursor on page 0.
void switch_mode(Console& c, std::uint8_t mode) {
    c.attribute = TEXT_ATTRIBUTE;
    blank_screen(c);
    c.mode = mode;
    c.width = mode_width(mode);
    c.page = 0;
    c.cursor_row = 1;
    c.cursor_col = 1;
    c.wrap_pending = false;
    c.cursor_visible = false;
    notify(c, [&](DisplaySink& s) { s.screen_cleared(c); });
    notify(c, [&](DisplaySink& s) { s.mode_changed(c); });
}

}  // namespace

void console_start(Console& console, const DisplayStart& start, DisplaySink* sink) {
    console.sink = sink;
    console.mode = start.mode;
    console.start_mode = start.mode;
    console.page = start.page;
    console.width = mode_width(start.mode);
    // The display may report a position outside the 25 rows the console
    // assumes (a taller screen); keep the cursor on the screen.
    console.cursor_row = std::clamp(start.cursor_row, 1, SCREEN_ROWS);
    console.cursor_col = std::clamp(start.cursor_col, 1, console.width);
    console.start_shape = start.shape;
    console.attribute = TEXT_ATTRIBUTE;
    console.wrap_pending = false;
    console.cursor_visible = false;
    console.cells.fill(Cell{});
    // An empty bracket: the sink shows the start state, the cursor hidden.
    const Operation op(console);
}

void console_write(Console& console, std::string_view chars) {
    const Operation op(console);
    if (console.wrap_pending) {
        console.wrap_pending = false;
        console.cursor_col = 1;
        scroll_window(console);
    }
    for (std::size_t i = 0; i < chars.size(); ++i) {
        write_byte(console, static_cast<std::uint8_t>(chars[i]), i + 1 == chars.size());
    }
}

void console_clear(Console& console) {
    const Operation op(console);
    clear_screen(console);
}

void console_locate(Console& console, std::optional<int> row, std::optional<int> col, Place place) {
    if (row && (*row < 1 || *row > SCREEN_ROWS)) raise_error(ERR_ILLEGAL_FUNCTION, place);
    if (col && (*col < 1 || *col > console.width)) raise_error(ERR_ILLEGAL_FUNCTION, place);
    const Operation op(console);
    if (row) {
        if (*row > console.cursor_row) {
            move_down(console, *row);
        } else {
            console.cursor_row = *row;
        }
    }
    // A given column drops an owed scroll; a row alone keeps it, so the next
    // write still scrolls first and starts at row 24, column 1.
    if (col) {
        console.cursor_col = *col;
        console.wrap_pending = false;
    }
}

void console_set_width(Console& console, int columns, Place place) {
    if (columns == console.width) return;
    if (columns != 40 && columns != 80) raise_error(ERR_ILLEGAL_FUNCTION, place);
    const std::optional<std::uint8_t> twin = width_twin(console.mode);
    if (!twin) raise_error(ERR_ILLEGAL_FUNCTION, place);
    const Operation op(console);
    switch_mode(console, *twin);
}

void console_set_cursor_visible(Console& console, bool visible) {
    const Operation op(console);
    console.cursor_visible = visible;
}

void console_restore(Console& console) {
    const Operation op(console);
    if (console.mode != console.start_mode) switch_mode(console, console.start_mode);
    // The cursor is handed back in the shape and visibility found at start-up.
    console.cursor_visible = !console.start_shape.hidden;
    notify(console, [&](DisplaySink& s) { s.restore(console); });
}

}  // namespace veldaro
