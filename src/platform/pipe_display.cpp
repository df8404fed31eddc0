#include "platform/pipe_display.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace veldaro {

namespace {

// Code 0 shows as a blank cell, like the blank itself.
bool is_blank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0; }

bool row_holds_text(const Console& c, int row) {
    for (int col = 1; col <= c.width; ++col) {
        if (!is_blank(console_cell(c, row, col))) return true;
    }
    return false;
}

bool screen_holds_text(const Console& c) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        if (row_holds_text(c, row)) return true;
    }
    return false;
}

}  // namespace

void PipeDisplay::write_row(const Console& c, int row) {
    int last = c.width;
    while (last >= 1 && is_blank(console_cell(c, row, last))) --last;
    for (int col = 1; col <= last; ++col) out_ += cp437_to_utf8(console_cell(c, row, col).ch);
    out_ += '\n';
}

// Writes the rows not yet written, up to the last one that holds text.
void PipeDisplay::write_pending(const Console& c) {
    int last = WINDOW_ROWS;
    while (last >= next_row_ && !row_holds_text(c, last)) --last;
    for (; next_row_ <= last; ++next_row_) write_row(c, next_row_);
    if (!last_row_written_ && row_holds_text(c, SCREEN_ROWS)) {
        write_row(c, SCREEN_ROWS);
        last_row_written_ = true;
    }
}

void PipeDisplay::row_left(const Console& c, int /*from_row*/, int to_row) {
    // Every row above the new one is finished; row 25 never is.
    const int end = std::min(to_row, WINDOW_ROWS + 1);
    for (; next_row_ < end; ++next_row_) write_row(c, next_row_);
}

void PipeDisplay::window_scrolled(const Console&) {
    if (next_row_ > 1) --next_row_;
}

void PipeDisplay::screen_clearing(const Console& c) {
    if (screen_holds_text(c)) {
        write_pending(c);
        out_ += "\f\n";
    }
    next_row_ = 1;
    last_row_written_ = false;
}

void PipeDisplay::restore(const Console& c) { write_pending(c); }

void PipeDisplay::operation_end(const Console&) {
    if (out_.empty()) return;
    writer_(out_);
    out_.clear();
}

}  // namespace veldaro
