// The display for a standard output that is not a terminal: a plain-text log
// of the screens, with no escape sequences, that reads like what the operator
// saw. Each console row is written once, as UTF-8 glyphs of the PC character
// set with its trailing blanks removed and a line feed after it:
// - when the cursor leaves it for a lower row (line end, wrap, scroll,
//   placement, cursor down); rows a downward placement passes over come out
//   with their contents, which is an empty line for a blank row;
// - when the screen is cleared (or blanked by a mode switch); if the screen
//   held any text, a line holding a form feed follows;
// - when the program ends (restore), up to the last row that holds text, so
//   the cursor's row with a final error report is included.
// Rows already written are never written again. A row the cursor reaches
// again by moving up (code 11, 29, 30, a locate to a higher row) keeps its
// place in the log; what is later written into it is not logged. A row not
// yet written gets its final contents when it is written. Row 25, outside the
// window, is written only when the screen is cleared or the program ends.
// The bell writes nothing. Output is handed to the writer once per console
// operation.
#pragma once

#include "platform/platform_only.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "textio/console.hpp"

namespace veldaro {

class PipeDisplay : public DisplaySink {
public:
    using Writer = std::function<void(std::string_view)>;

    explicit PipeDisplay(Writer writer) : writer_(std::move(writer)) {}

    void row_left(const Console& c, int from_row, int to_row) override;
    void window_scrolled(const Console& c) override;
    void screen_clearing(const Console& c) override;
    void operation_end(const Console& c) override;
    void restore(const Console& c) override;

private:
    void write_row(const Console& c, int row);
    void write_pending(const Console& c);

    Writer writer_;
    std::string out_;
    // Rows 1 to next_row - 1 of the window are written; rows from next_row on
    // are not. Writing in row order keeps the written rows a prefix.
    int next_row_ = 1;
    bool last_row_written_ = false;  // row 25
};

}  // namespace veldaro
