// Shows the console on a terminal. The console's cells map onto the
// terminal's top-left 80 x 25, each character drawn as its code-page-437
// glyph in UTF-8; the window (rows 1 to 24) is the terminal's scrolling
// region, so a scroll is the terminal's own and row 25 is never touched.
//
// Each console operation reaches the terminal in one write: the changes are
// drawn into one buffer, the cursor is placed once at the end and shown only
// while a line is typed. Nothing else writes to the terminal, so its cursor
// position and colours are known from one operation to the next and are sent
// only when they change; a move to the start of the next row is CR LF. A
// visible cursor is hidden while cells away from it are drawn; a typed
// character is drawn where the cursor stands, with the cursor showing. Only
// the sequences of escape_sequences.hpp are sent.
//
// A terminal smaller than 80 x 25 shows only one line at its top left,
// saying so and giving its size; the console goes on unchanged, and the
// screen is repainted as soon as the terminal is large enough.
#pragma once

#include "platform/platform_only.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "textio/console.hpp"

namespace veldaro {

struct TerminalSize {
    int rows = SCREEN_ROWS;
    int cols = MAX_COLUMNS;
};

class TerminalDisplay : public DisplaySink {
public:
    using Writer = std::function<void(std::string_view)>;
    // The terminal's new size, once after each resize; nothing otherwise.
    using ResizeProbe = std::function<std::optional<TerminalSize>()>;

    TerminalDisplay(Writer writer, TerminalSize size, ResizeProbe probe);

    // Makes the window the scrolling region and hides the cursor at the
    // position the console starts from.
    void start(const DisplayStart& start);
    // After a resize, repaints everything from the last state shown.
    void check_resize();
    // Hands the terminal back (colours, scrolling region, visible cursor
    // where the console left it). Later calls and operations do nothing.
    void finish();
    // Hands the terminal back for a while (the process is about to stop);
    // nothing is drawn until resume, and an end meanwhile writes nothing:
    // the terminal is handed back already.
    void suspend();
    // Leaves the terminal to the job that has it now (this process was
    // continued in the background without having handed it back): nothing
    // is written, now or at an end, until resume.
    void set_aside();
    // Takes the terminal again after a stop and repaints everything from the
    // last state shown, cursor included, at the terminal's size now.
    void resume(TerminalSize size);

    void operation_begin(const Console& console) override;
    void cell_changed(const Console& console, int row, int col) override;
    void window_scrolled(const Console& console) override;
    void screen_cleared(const Console& console) override;
    void bell(const Console& console) override;
    void operation_end(const Console& console) override;
    void restore(const Console& console) override;

private:
    // What the terminal shows as of the last write.
    struct Shown {
        ScreenCells cells{};
        int width = MAX_COLUMNS;
        int cursor_row = 1;
        int cursor_col = 1;
        bool cursor_visible = false;
    };

    bool fits() const { return size_.rows >= SCREEN_ROWS && size_.cols >= MAX_COLUMNS; }
    bool drawing_cells() const { return !finished_ && !suspended_ && fits(); }
    void drawing();
    void move_to(int row, int col);
    void colours(std::uint8_t attribute);
    void draw_cell(int row, int col, const Cell& cell);
    void erase(std::uint8_t attribute);
    void set_region();
    bool take_resize();
    void repaint();
    void show_too_small();
    void place_cursor(int row, int col, bool visible);
    void flush();
    void hand_back(int row, int col);

    Writer writer_;
    TerminalSize size_;
    ResizeProbe probe_;
    Shown shown_;
    std::string buffer_;
    // The terminal's cursor and colours as of the bytes drawn so far; 0 and -1
    // mean unknown.
    int at_row_ = 0;
    int at_col_ = 0;
    int colours_ = -1;
    bool cursor_shown_ = true;
    bool finished_ = false;
    bool suspended_ = false;
};

// The line a terminal smaller than 80 x 25 shows instead of the screen.
std::string too_small_notice(TerminalSize size);

}  // namespace veldaro
