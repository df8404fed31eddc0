// Text from outside (a satellite list, a sites file, --name, an option's
// value, a message quoting one) may hold control characters: on a terminal
// an ESC sequence acts (sets the title, clears the screen), a C1 control
// does the same on many, a bidirectional override turns the text after it
// around, and in XML or HTML most of them make the document ill-formed.
// Every text shown passes through here, in one notation, JSON's: such a
// character as \u and four hex digits (ESC as \u001b, NUL as \u0000,
// U+202E as \u202e), a byte that begins no UTF-8 character as \x and two
// (\x9b). All else passes unchanged; a backslash too, so text shown twice
// reads as shown once.
#pragma once

#include "aim/core/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// For text within a line (a name, a field, a message): each C0 control but
// tab, DEL, each C1 control (U+0080 to U+009F), the bidirectional controls
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the line
// and paragraph separators (U+2028, U+2029), the non-characters U+FFFE and
// U+FFFF that XML forbids, and each byte that is not UTF-8.
std::string shown_name(std::string_view text);

// The same for lines of text (a whole output to a terminal): line feeds stay.
std::string shown_lines(std::string_view text);

}  // namespace veldaro::aim
