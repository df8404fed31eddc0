// Output channels: the screen, a printer and a numbered file, each with its
// own print position, line width, fit rule and line end.
#pragma once

#include <cstdint>
#include <string_view>

#include "textio/arithmetic.hpp"

namespace veldaro {

struct RunState;

inline constexpr int PRINTER_WIDTH = 80;

// The status a printer reports after taking one character.
struct PrinterStatus {
    bool out_of_paper = false;
    bool io_error = false;
    bool timeout = false;
};

// A parallel printer: hands over one character, reports its status.
struct PrinterPort {
    virtual ~PrinterPort() = default;
    virtual PrinterStatus send(std::uint8_t ch) = 0;
    // The report is complete: reports whether everything sent was printed.
    // A printer that takes each character for good has nothing to add.
    virtual PrinterStatus finish() { return {}; }
};

// One of printers 1 to 3, its printer_column, and the place of the last line
// end it was sent (where a printer that fails at the end reports).
struct Printer {
    PrinterPort* port = nullptr;
    int column = 0;
    Place last_line_place = 0;
};

enum class ChannelKind : std::uint8_t { Screen, Printer, File };

struct OutputChannel {
    ChannelKind kind = ChannelKind::Screen;
    int number = 0;  // printer 1 to 3, or the file number
};

inline constexpr OutputChannel SCREEN_CHANNEL{ChannelKind::Screen, 0};
inline constexpr OutputChannel PRINTER_CHANNEL{ChannelKind::Printer, 1};
inline constexpr OutputChannel file_channel(int number) { return {ChannelKind::File, number}; }

void print_text(RunState& run, OutputChannel channel, std::string_view text, Place place);
void print_number(RunState& run, OutputChannel channel, Extended x, Place place);
void move_to_column(RunState& run, OutputChannel channel, int n, Place place);
void end_line(RunState& run, OutputChannel channel, Place place);
// Ends the report on a printer: a printer that did not print all of it
// raises its error at the place of the report's last line end. A break
// that arrives while the printer finishes is honoured here.
void printer_finish(RunState& run, int printer);

}  // namespace veldaro
