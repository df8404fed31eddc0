#include "platform/terminal_display.hpp"

#include <algorithm>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/escape_sequences.hpp"

namespace veldaro {

TerminalDisplay::TerminalDisplay(Writer writer, TerminalSize size, ResizeProbe probe)
    : writer_(std::move(writer)), size_(size), probe_(std::move(probe)) {}

void TerminalDisplay::start(const DisplayStart& start) {
    if (finished_) return;
    set_region();
    drawing();
    shown_.cursor_row = start.cursor_row;
    shown_.cursor_col = start.cursor_col;
    place_cursor(start.cursor_row, start.cursor_col, false);
    flush();
}

void TerminalDisplay::check_resize() {
    if (finished_) return;
    if (!take_resize()) return;
    place_cursor(shown_.cursor_row, shown_.cursor_col, shown_.cursor_visible);
    flush();
}

void TerminalDisplay::finish() { hand_back(shown_.cursor_row, shown_.cursor_col); }

void TerminalDisplay::operation_begin(const Console&) {
    if (finished_) return;
    // Nothing else writes to the terminal, so its cursor and colours are
    // still where the last operation left them.
    take_resize();
}

void TerminalDisplay::cell_changed(const Console& console, int row, int col) {
    if (finished_) return;
    draw_cell(row, col, console_cell(console, row, col));
}

void TerminalDisplay::window_scrolled(const Console& console) {
    if (finished_) return;
    if (!window_is_region()) {
        // Too few rows for the window as a region: draw the moved rows instead.
        for (int row = 1; row <= WINDOW_ROWS; ++row) {
            for (int col = 1; col <= console.width; ++col) draw_cell(row, col, console_cell(console, row, col));
        }
        return;
    }
    colours(console.attribute);  // the blank row comes in with the console's attribute
    move_to(WINDOW_ROWS, 1);
    buffer_ += esc::INDEX;
}

// Also the blanking of a mode switch, which reports screen_cleared first.
void TerminalDisplay::screen_cleared(const Console& console) {
    if (finished_) return;
    erase(console.attribute);
}

void TerminalDisplay::bell(const Console&) {
    if (finished_) return;
    buffer_ += esc::BELL;
}

void TerminalDisplay::operation_end(const Console& console) {
    if (finished_) return;
    const bool changed = !buffer_.empty() || console.cursor_row != shown_.cursor_row ||
                         console.cursor_col != shown_.cursor_col ||
                         console.cursor_visible != shown_.cursor_visible;
    if (changed) place_cursor(console.cursor_row, console.cursor_col, console.cursor_visible);
    flush();
    shown_.cells = console.cells;
    shown_.width = console.width;
    shown_.cursor_row = console.cursor_row;
    shown_.cursor_col = console.cursor_col;
    shown_.cursor_visible = console.cursor_visible;
}

void TerminalDisplay::restore(const Console& console) { hand_back(console.cursor_row, console.cursor_col); }

void TerminalDisplay::drawing() {
    if (!cursor_shown_) return;
    buffer_ += esc::HIDE_CURSOR;
    cursor_shown_ = false;
}

// The cursor to (row, col) in the fewest bytes: nothing when it is there,
// a carriage return to column 1 of its row, carriage return and line feed
// to column 1 of the next row where that cannot scroll (above the window's
// last row and the terminal's), otherwise a full position.
void TerminalDisplay::move_to(int row, int col) {
    if (row == at_row_ && col == at_col_) return;
    const int bottom = std::min(WINDOW_ROWS, size_.rows);
    if (at_row_ > 0 && col == 1 && row == at_row_) {
        buffer_ += esc::CARRIAGE_RETURN;
    } else if (at_row_ > 0 && col == 1 && row == at_row_ + 1 && at_row_ < bottom) {
        buffer_ += esc::CARRIAGE_RETURN;
        buffer_ += esc::LINE_FEED;
    } else {
        esc::append_cursor_position(buffer_, row, col);
    }
    at_row_ = row;
    at_col_ = col;
}

void TerminalDisplay::colours(std::uint8_t attribute) {
    if (attribute == colours_) return;
    esc::append_colours(buffer_, attribute);
    colours_ = attribute;
}

void TerminalDisplay::draw_cell(int row, int col, const Cell& cell) {
    if (!on_screen(row, col)) return;
    // A cell where the cursor stands (a typed character) is drawn with the
    // cursor showing, as the terminal's own echo would be; drawing anywhere
    // else hides it first.
    if (row != at_row_ || col != at_col_) drawing();
    move_to(row, col);
    colours(cell.attr);
    buffer_ += cp437_to_utf8(cell.ch);
    // In the last column the terminal holds a pending wrap: the next cell
    // needs an explicit position.
    if (col < size_.cols) {
        at_col_ = col + 1;
    } else {
        at_row_ = at_col_ = 0;
    }
}

void TerminalDisplay::erase(std::uint8_t attribute) {
    drawing();
    colours(attribute);
    buffer_ += esc::ERASE_SCREEN;
}

void TerminalDisplay::set_region() {
    if (!window_is_region()) return;
    buffer_ += esc::SET_WINDOW_REGION;
    at_row_ = at_col_ = 0;  // setting the region homes the cursor
}

bool TerminalDisplay::take_resize() {
    if (!probe_) return false;
    const std::optional<TerminalSize> size = probe_();
    if (!size) return false;
    size_ = *size;
    // A terminal may move its cursor when it is resized.
    at_row_ = at_col_ = 0;
    repaint();
    return true;
}

void TerminalDisplay::repaint() {
    drawing();
    set_region();  // a resize may have reset it
    erase(TEXT_ATTRIBUTE);
    const Cell blank{};
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int col = 1; col <= shown_.width; ++col) {
            const Cell& cell = shown_.cells[screen_cell_index(row, col)];
            if (cell != blank) draw_cell(row, col, cell);
        }
    }
}

void TerminalDisplay::place_cursor(int row, int col, bool visible) {
    move_to(std::min(row, size_.rows), std::min(col, size_.cols));
    if (visible && !cursor_shown_) {
        buffer_ += esc::SHOW_CURSOR;
        cursor_shown_ = true;
    } else if (!visible && cursor_shown_) {
        buffer_ += esc::HIDE_CURSOR;
        cursor_shown_ = false;
    }
}

void TerminalDisplay::flush() {
    if (buffer_.empty()) return;
    writer_(buffer_);
    buffer_.clear();
}

void TerminalDisplay::hand_back(int row, int col) {
    if (finished_) return;
    finished_ = true;
    at_row_ = at_col_ = 0;
    move_to(std::min(row, size_.rows), std::min(col, size_.cols));
    buffer_ += esc::TERMINAL_RESTORE;
    cursor_shown_ = true;
    flush();
}

}  // namespace veldaro
