#include "platform/terminal_display.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/escape_sequences.hpp"

namespace veldaro {

TerminalDisplay::TerminalDisplay(Writer writer, TerminalSize size, ResizeProbe probe)
    : writer_(std::move(writer)), size_(size), probe_(std::move(probe)) {}

void TerminalDisplay::start(const DisplayStart& start) {
    if (finished_) return;
    shown_.cursor_row = start.cursor_row;
    shown_.cursor_col = start.cursor_col;
    if (fits()) {
        set_region();
        drawing();
        place_cursor(start.cursor_row, start.cursor_col, false);
    } else {
        show_too_small();
    }
    flush();
}

void TerminalDisplay::check_resize() {
    if (finished_ || suspended_) return;
    if (!take_resize()) return;
    if (fits()) place_cursor(shown_.cursor_row, shown_.cursor_col, shown_.cursor_visible);
    flush();
}

void TerminalDisplay::finish() { hand_back(shown_.cursor_row, shown_.cursor_col); }

void TerminalDisplay::suspend() {
    if (finished_ || suspended_) return;
    at_row_ = at_col_ = 0;
    move_to(std::min(shown_.cursor_row, size_.rows), std::min(shown_.cursor_col, size_.cols));
    buffer_ += esc::TERMINAL_RESTORE;
    cursor_shown_ = true;
    flush();
    suspended_ = true;
}

void TerminalDisplay::set_aside() { suspended_ = true; }

void TerminalDisplay::resume(TerminalSize size) {
    if (finished_) return;
    suspended_ = false;
    size_ = size;
    // Whatever ran meanwhile left the cursor, colours and region unknown.
    at_row_ = at_col_ = 0;
    colours_ = -1;
    cursor_shown_ = true;
    repaint();
    if (fits()) place_cursor(shown_.cursor_row, shown_.cursor_col, shown_.cursor_visible);
    flush();
}

void TerminalDisplay::operation_begin(const Console&) {
    if (finished_ || suspended_) return;
    // Nothing else writes to the terminal, so its cursor and colours are
    // still where the last operation left them.
    take_resize();
}

void TerminalDisplay::cell_changed(const Console& console, int row, int col) {
    if (!drawing_cells()) return;
    draw_cell(row, col, console_cell(console, row, col));
}

void TerminalDisplay::window_scrolled(const Console& console) {
    if (!drawing_cells()) return;
    colours(console.attribute);  // the blank row comes in with the console's attribute
    move_to(WINDOW_ROWS, 1);
    buffer_ += esc::INDEX;
}

// Also the blanking of a mode switch, which reports screen_cleared first.
void TerminalDisplay::screen_cleared(const Console& console) {
    if (!drawing_cells()) return;
    erase(console.attribute);
}

void TerminalDisplay::bell(const Console&) {
    if (finished_ || suspended_) return;
    buffer_ += esc::BELL;
}

void TerminalDisplay::operation_end(const Console& console) {
    if (finished_) return;
    const bool changed = !buffer_.empty() || console.cursor_row != shown_.cursor_row ||
                         console.cursor_col != shown_.cursor_col ||
                         console.cursor_visible != shown_.cursor_visible;
    if (changed && drawing_cells()) place_cursor(console.cursor_row, console.cursor_col, console.cursor_visible);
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
    if (!fits()) {
        show_too_small();
        return;
    }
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

void TerminalDisplay::show_too_small() {
    drawing();
    colours(TEXT_ATTRIBUTE);
    buffer_ += esc::RESET_SCROLL_REGION;
    buffer_ += esc::ERASE_SCREEN;
    esc::append_cursor_position(buffer_, 1, 1);
    std::string notice = too_small_notice(size_);
    if (notice.size() > static_cast<std::size_t>(size_.cols)) notice.resize(static_cast<std::size_t>(size_.cols));
    buffer_ += notice;
    at_row_ = at_col_ = 0;  // the notice may have left a pending wrap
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
    // Handed back at the stop, or the shell's since: a write from the
    // background would stop the process again under stty tostop, or draw
    // over what the shell shows.
    if (suspended_) return;
    at_row_ = at_col_ = 0;
    move_to(std::min(row, size_.rows), std::min(col, size_.cols));
    buffer_ += esc::TERMINAL_RESTORE;
    cursor_shown_ = true;
    flush();
}

}  // namespace veldaro

namespace veldaro {

std::string too_small_notice(TerminalSize size) {
    return "VELDARO needs a terminal of 80 x 25; this one is " + std::to_string(size.cols) + " x " +
           std::to_string(size.rows) + ".";
}

}  // namespace veldaro
