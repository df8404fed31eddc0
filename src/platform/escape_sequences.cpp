/*
 * Appends cursor and colour sequences to the caller's string, keeping what it already holds;
 * nothing is sent from here.
 */
#include "platform/escape_sequences.hpp"

#include <array>

namespace veldaro::esc {

namespace {

// PC colour numbers (blue = 1, green = 2, red = 4) in ANSI order (red = 1, blue = 4).
constexpr std::array<int, 8> ANSI_COLOUR = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void append_cursor_position(std::string& out, int row, int col) {
    out += "\x1b[";
    out += std::to_string(row);
    out += ';';
    out += std::to_string(col);
    out += 'H';
}

void append_colours(std::string& out, std::uint8_t attribute) {
    if (attribute == 7) {
        out += DEFAULT_COLOURS;
        return;
    }
    // Attribute 0x1E gives foreground 93 (6 maps to 3, plus 90) and background 44 (1 maps to 4,
    // plus 40).
    const int fg = ANSI_COLOUR[attribute & 7] + ((attribute & 8) != 0 ? 90 : 30);
    const int bg = ANSI_COLOUR[(attribute >> 4) & 7] + 40;
    // The leading 0 resets blink left on by an earlier attribute.
    out += "\x1b[0;";
    out += std::to_string(fg);
    out += ';';
    out += std::to_string(bg);
    if ((attribute & 0x80) != 0) out += ";5";
    out += 'm';
}

}  // namespace veldaro::esc
