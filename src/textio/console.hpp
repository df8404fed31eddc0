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

// The cells of the screen, row-major, MAX_COLUMNS cells per row whatever the
// width.
using ScreenCells = std::array<Cell, std::size_t{SCREEN_ROWS} * MAX_COLUMNS>;

// Where the cell at (row, col) lies in ScreenCells.
constexpr std::size_t screen_cell_index(int row, int col) {
    return static_cast<std::size_t>(row - 1) * MAX_COLUMNS + static_cast<std::size_t>(col - 1);
}

struct Console;

// Receives the console's changes. Every console operation that changes
// anything is bracketed by operation_begin and operation_end (never nested);
// a terminal sink writes once, at the end. Between them the events come in
// the order the changes happen:
//   console_start       begin, end (cells blank, cursor hidden where found)
//   console_write       begin; an owed scroll first (row_left, window_scrolled);
//                       then for each byte:
//                         stored character: cell_changed, then on a wrap
//                           row_left, or row_left + window_scrolled off row 24
//                           or 25 (none when the scroll is owed instead)
//                         9: as its blanks;  10, 13: row_left, + window_scrolled
//                           on row 24 or 25;  28 and 31 to a lower row: row_left
//                         7: bell;  12: screen_clearing, screen_cleared
//                         11, 29, 30 (upward or sideways): no event
//                       end
//   console_clear       begin, screen_clearing, screen_cleared, end
//   console_locate      begin, row_left when the row is lower, end
//   console_set_width   begin, screen_clearing, screen_cleared, mode_changed,
//                       end; nothing when the width is already right
//   console_set_cursor_visible   begin, end
//   console_restore     begin, [screen_clearing, screen_cleared, mode_changed
//                       when the mode is switched back], restore, end
// An operation that raises an error tells the sink nothing.
struct DisplaySink {
    virtual ~DisplaySink() = default;
    virtual void operation_begin(const Console&) {}
    // The cell at (row, col) has new contents.
    virtual void cell_changed(const Console&, int /*row*/, int /*col*/) {}
    // The cursor leaves from_row for the lower row to_row (line end, wrap,
    // placement, cursor down). Before a scroll it reports from_row 24 (the
    // cursor's row, at most 24) and to_row 25. Called before the cursor moves
    // and before any cell changes; the cursor's column may already be new.
    virtual void row_left(const Console&, int /*from_row*/, int /*to_row*/) {}
    // Rows 2 to 24 moved up to rows 1 to 23; row 24 is blank; the cursor is
    // on row 24.
    virtual void window_scrolled(const Console&) {}
    // All 25 rows are about to be blanked (the old cells and width are still
    // readable).
    virtual void screen_clearing(const Console&) {}
    // All 25 rows are blank; the cursor is at row 1, column 1.
    virtual void screen_cleared(const Console&) {}
    // Code 7: sound the tone; the write goes on at once.
    virtual void bell(const Console&) {}
    // The display mode and width changed (after screen_cleared); the screen
    // is blank, the cursor at row 1, column 1 and hidden.
    virtual void mode_changed(const Console&) {}
    // The operation is over: cells, cursor position and visibility are final.
    // The hardware cursor shows at the cursor position only while
    // cursor_visible is set.
    virtual void operation_end(const Console&) {}
    // The program ends: hand the display back as it was found. The console's
    // cursor_visible already tells the start-up visibility (start_shape); only
    // operation_end follows.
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
    ScreenCells cells{};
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
// Inline: the platform's displays read the cells and link nothing above them.
inline const Cell& console_cell(const Console& console, int row, int col) {
    return console.cells[screen_cell_index(row, col)];
}
void console_write(Console& console, std::string_view chars);
void console_clear(Console& console);
void console_locate(Console& console, std::optional<int> row, std::optional<int> col, Place place);
void console_set_width(Console& console, int columns, Place place);
void console_set_cursor_visible(Console& console, bool visible);
void console_restore(Console& console);

}  // namespace veldaro
