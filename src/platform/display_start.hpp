// Where the console starts on a terminal. Nothing clears the screen at
// start-up, so the console takes the terminal's cursor position, asked for
// with a cursor position report and waited for a bounded time.
#pragma once

#include "platform/platform_only.hpp"

#include <chrono>
#include <optional>
#include <string>

#include "textio/console.hpp"

namespace veldaro {

// How long the terminal may take to answer. A terminal that never answers
// costs this once; the console then starts at row 1, column 1.
inline constexpr std::chrono::milliseconds CURSOR_REPORT_WAIT{300};

struct CursorReport {
    int row = 1;
    int col = 1;
};

// Finds the first report (ESC [ row ; col R) in `bytes` and removes it; the
// bytes around it are keys typed meanwhile and stay.
std::optional<CursorReport> take_cursor_report(std::string& bytes);

// The console's start for a report: mode 3 (80 columns), page 0, the
// cursor's position kept within the console's 80 x 25.
DisplayStart display_start_from(std::optional<CursorReport> report);

// Asks the terminal on `out_fd` for its cursor position and reads the answer
// from `in_fd` (in raw mode). Other bytes that come meanwhile are appended to
// `typed_ahead`. A break signal ends the wait early.
DisplayStart query_display_start(int in_fd, int out_fd, std::string& typed_ahead);

}  // namespace veldaro
