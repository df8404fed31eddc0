// Every control sequence the program sends to a terminal, in one place.
// They are the common VT100/ECMA-48 subset that xterm, the Linux console,
// rxvt, tmux and screen all understand; nothing here depends on terminfo.
// The program emits no other sequence, and never switches to the alternate
// screen: what it leaves on the screen stays there when it ends.
#pragma once

#include "platform/platform_only.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldaro::esc {

// DECTCEM: hide and show the text cursor. Hidden while cells are drawn and
// whenever no line is being typed.
inline constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
inline constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";

// DECSTBM: the scrolling region. The console's window is rows 1 to 24, so a
// scroll never touches row 25. Setting or resetting it homes the cursor.
inline constexpr std::string_view SET_WINDOW_REGION = "\x1b[1;24r";
inline constexpr std::string_view RESET_SCROLL_REGION = "\x1b[r";

// IND: the cursor goes down one row; on the region's bottom row the region
// scrolls up by one and its bottom row comes in blank (in the current colours).
inline constexpr std::string_view INDEX = "\x1b" "D";

// CR: the cursor to column 1 of its row; it also ends a wrap the terminal
// holds after the last column. LF: the cursor down one row, same column; the
// display sends it only where it cannot scroll (above the region's bottom
// row and the screen's), so CR LF is the cheap move to the next row's start.
// A terminal that turns LF into CR LF (ONLCR) gives the same result.
inline constexpr std::string_view CARRIAGE_RETURN = "\r";
inline constexpr std::string_view LINE_FEED = "\n";

// ED 2: blanks the whole screen in the current colours; the cursor stays.
inline constexpr std::string_view ERASE_SCREEN = "\x1b[2J";

// SGR 0: the terminal's default colours, which stand for attribute 7.
inline constexpr std::string_view DEFAULT_COLOURS = "\x1b[0m";

// DECSC and DECRC: save and restore the cursor position, so the scrolling
// region can be reset (which homes the cursor) without losing it.
inline constexpr std::string_view SAVE_CURSOR = "\x1b" "7";
inline constexpr std::string_view RESTORE_CURSOR = "\x1b" "8";

// DSR 6: asks for the cursor position; the terminal answers on its input
// with CPR, ESC [ row ; column R.
inline constexpr std::string_view QUERY_CURSOR = "\x1b[6n";

// BEL: the terminal's bell stands in for the PC speaker's tone.
inline constexpr std::string_view BELL = "\x07";

// Hands the terminal back on every way out (normal end, error report, break,
// terminating and crash signals): default colours, no scrolling region, the
// cursor visible where the console left it. Joined at compile time into one
// fixed string, so the crash handler can write it with one
// async-signal-safe write.
template <std::size_t N>
struct JoinedText {
    std::array<char, N> chars{};
    constexpr std::string_view view() const { return {chars.data(), N}; }
};

template <const std::string_view&... Parts>
constexpr auto join_sequences() {
    JoinedText<(Parts.size() + ...)> joined;
    auto out = joined.chars.begin();
    ((out = std::copy(Parts.begin(), Parts.end(), out)), ...);
    return joined;
}

inline constexpr auto TERMINAL_RESTORE_TEXT =
    join_sequences<DEFAULT_COLOURS, SAVE_CURSOR, RESET_SCROLL_REGION, RESTORE_CURSOR, SHOW_CURSOR>();
inline constexpr std::string_view TERMINAL_RESTORE = TERMINAL_RESTORE_TEXT.view();

// CUP: ESC [ row ; column H, the cursor to a screen position (from 1).
void append_cursor_position(std::string& out, int row, int col);

// SGR for a PC attribute byte: attribute 7 is DEFAULT_COLOURS; any other is
// ESC [ 0 ; fg ; bg m with the PC colour order taken to ANSI colours, a high
// foreground intensity as the bright colours 90 to 97 and the blink bit as 5.
void append_colours(std::string& out, std::uint8_t attribute);

}  // namespace veldaro::esc
