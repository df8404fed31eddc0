// The console: the PC text screen as the program sees it. 25 rows of 40 or 80
// cells, a cursor, and a window of rows 1 to 24 that scrolls; row 25 lies
// outside the window. Every character the program shows goes through
// console_write. The model is pure: a DisplaySink, when attached, is told
// what changed and shows it on a real terminal or writes it to a pipe.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "textio/errors.hpp"

namespace veldaro {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int WINDOW_ROWS = 24;
inline constexpr int MAX_COLUMNS = 80;
inline constexpr std::uint8_t TEXT_ATTRIBUTE = 7;  // light grey on black

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = TEXT_ATTRIBUTE;
    bool operator==(const Cell&) const = default;
};

// Cursor shape as scan lines, and whether it was hidden.
struct CursorShape {
    std::uint8_t start_line = 6;
    std::uint8_t end_line = 7;
    bool hidden = false;
};

struct Console;

// Receives the console's changes. One console operation is bracketed by
// operation_begin and operation_end; a terminal sink writes once, at the end.
struct DisplaySink {
    virtual ~DisplaySink() = default;
    virtual void operation_begin(const Console&) {}
    // The cell at (row, col) has new contents.
    virtual void cell_changed(const Console&, int /*row*/, int /*col*/) {}
    // The cursor leaves from_row for the lower row to_row (line end, wrap,
    // placement, cursor down). A line end or wrap on row 24 or 25 that scrolls
    // reports to_row 25 from row 24. Called before any cell changes.
    virtual void row_left(const Console&, int /*from_row*/, int /*to_row*/) {}
    // Rows 2 to 24 moved up to rows 1 to 23; row 24 is blank.
    virtual void window_scrolled(const Console&) {}
    // All 25 rows are about to be blanked (the old cells are still readable).
    virtual void screen_clearing(const Console&) {}
    virtual void screen_cleared(const Console&) {}
    virtual void bell(const Console&) {}
    // The display mode and width changed; the screen is blank.
    virtual void mode_changed(const Console&) {}
    // The operation is over: cells, cursor position and visibility are final.
    virtual void operation_end(const Console&) {}
    // The program ends: hand the display back as it was found.
    virtual void restore(const Console&) {}
};

struct Console {
    std::uint8_t mode = 3;
    std::uint8_t start_mode = 3;
    int width = 80;
    int cursor_row = 1;
    int cursor_col = 1;
    bool wrap_pending = false;
    std::uint8_t attribute = TEXT_ATTRIBUTE;
    std::uint8_t page = 0;
    bool cursor_visible = false;
    CursorShape start_shape{};
    // Row-major, MAX_COLUMNS cells per row whatever the width.
    std::array<Cell, SCREEN_ROWS * MAX_COLUMNS> cells{};
    DisplaySink* sink = nullptr;
};

// What the display reports at start-up.
struct DisplayStart {
    std::uint8_t mode = 3;
    std::uint8_t page = 0;
    int cursor_row = 1;
    int cursor_col = 1;
    CursorShape shape{};
};

void console_start(Console& console, const DisplayStart& start, DisplaySink* sink);
const Cell& console_cell(const Console& console, int row, int col);
void console_write(Console& console, std::string_view chars);
void console_clear(Console& console);
void console_locate(Console& console, std::optional<int> row, std::optional<int> col, Place place);
void console_set_width(Console& console, int columns, Place place);
void console_set_cursor_visible(Console& console, bool visible);
void console_restore(Console& console);

}  // namespace veldaro
