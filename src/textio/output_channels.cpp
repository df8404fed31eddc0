#include "textio/output_channels.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "textio/console.hpp"
#include "textio/errors.hpp"
#include "textio/line_input.hpp"
#include "textio/number_text.hpp"
#include "textio/run_state.hpp"
#include "textio/text_files.hpp"

namespace veldaro {
namespace {

constexpr std::uint8_t CARRIAGE_RETURN = 0x0D;
constexpr std::uint8_t LINE_FEED = 0x0A;

// A file column move writes its blanks in runs of at most this many.
constexpr std::string_view FILE_BLANK_RUN = "                ";
static_assert(FILE_BLANK_RUN.size() == 16);

// The 0-based target of a column move: n - 1, or 0 when that lies outside 0 to 255.
int move_target(int n) {
    const int t = n - 1;
    return (t < 0 || t > 255) ? 0 : t;
}

Printer& printer_of(RunState& run, int printer, Place place) {
    if (printer < 1 || printer > static_cast<int>(run.printers.size())) raise_error(ERR_ILLEGAL_FUNCTION, place);
    return run.printers[static_cast<std::size_t>(printer - 1)];
}

// ---- screen ----------------------------------------------------------------

void screen_end_line(RunState& run) { console_write(run.console, "\r"); }

void screen_item(RunState& run, std::string_view text) {
    const auto length = static_cast<long long>(text.size());
    const int width = run.console.width;
    // An item longer than the line is not moved: it starts here and wraps.
    if (run.console.cursor_col + length - 1 > width && length <= width) screen_end_line(run);
    console_write(run.console, text);
}

// While the console owes a scroll (the last item ended in the last cell of
// row 24), its cursor already stands in column 1 of the row the scroll opens.
// The move works from there, as after a wrap on any other row, and so lands
// on the target column rather than one past it.
void screen_move(RunState& run, int n) {
    const int target = move_target(n) % run.console.width + 1;
    if (target <= run.console.cursor_col) screen_end_line(run);
    const int blanks = target - run.console.cursor_col;
    if (blanks > 0) console_write(run.console, std::string(static_cast<std::size_t>(blanks), ' '));
}

// ---- printer ---------------------------------------------------------------

void raise_printer_status(const PrinterStatus& status, Place place) {
    if (status.out_of_paper) raise_error(ERR_OUT_OF_PAPER, place);
    if (status.io_error) raise_error(ERR_DEVICE_IO, place);
    if (status.timeout) raise_error(ERR_DEVICE_TIMEOUT, place);
}

// The status is read in a fixed order: out of paper, then an I/O error, then
// a time-out. A printer with no port attached answers with a time-out.
void printer_send(RunState& run, int printer, std::uint8_t ch, Place place) {
    PrinterPort* port = printer_of(run, printer, place).port;
    const PrinterStatus status = port != nullptr ? port->send(ch) : PrinterStatus{.timeout = true};
    raise_printer_status(status, place);
}

void printer_end_line(RunState& run, int printer, Place place) {
    printer_send(run, printer, CARRIAGE_RETURN, place);
    printer_send(run, printer, LINE_FEED, place);
    Printer& p = printer_of(run, printer, place);
    p.column = 0;
    p.last_line_place = place;
}

// A character that takes a column; the line ends by itself at the 80th.
void printer_counted(RunState& run, int printer, std::uint8_t ch, Place place) {
    printer_send(run, printer, ch, place);
    Printer& p = printer_of(run, printer, place);
    p.column += 1;
    if (p.column >= PRINTER_WIDTH) printer_end_line(run, printer, place);
}

void printer_item(RunState& run, int printer, std::string_view text, Place place) {
    const auto length = static_cast<long long>(text.size());
    if (printer_of(run, printer, place).column + length > PRINTER_WIDTH && length <= PRINTER_WIDTH) {
        printer_end_line(run, printer, place);
    }
    for (const char c : text) printer_counted(run, printer, static_cast<std::uint8_t>(c), place);
}

void printer_move(RunState& run, int printer, int n, Place place) {
    const int target = move_target(n) % PRINTER_WIDTH;
    if (target < printer_of(run, printer, place).column) printer_end_line(run, printer, place);
    const int blanks = target - printer_of(run, printer, place).column;
    for (int i = 0; i < blanks; ++i) printer_counted(run, printer, ' ', place);
}

// ---- file ------------------------------------------------------------------

// The file's own column counts, so a screen or printer device given as the
// file follows this rule with that device's column.
void file_move(RunState& run, int number, int n, Place place) {
    const int target = move_target(n);
    if (target < file_print_column(run, number, place)) write_line_end(run, number, place);
    int blanks = target - file_print_column(run, number, place);
    while (blanks > 0) {
        const int run_length = std::min(blanks, static_cast<int>(FILE_BLANK_RUN.size()));
        write_text(run, number, FILE_BLANK_RUN.substr(0, static_cast<std::size_t>(run_length)), place);
        blanks -= run_length;
    }
}

// One item on a channel whose break test, if any, has been made.
void print_item(RunState& run, OutputChannel channel, std::string_view text, Place place) {
    switch (channel.kind) {
    case ChannelKind::Screen:
        screen_item(run, text);
        return;
    case ChannelKind::Printer:
        printer_item(run, channel.number, text, place);
        return;
    case ChannelKind::File:
        write_text(run, channel.number, text, place);
        return;
    }
}

// Screen and printer items honour a break request before anything of them
// is printed; file items never look at it.
void item_break_test(RunState& run, OutputChannel channel) {
    if (channel.kind != ChannelKind::File) break_test(run);
}

}  // namespace

void print_text(RunState& run, OutputChannel channel, std::string_view text, Place place) {
    item_break_test(run, channel);
    print_item(run, channel, text, place);
}

void print_number(RunState& run, OutputChannel channel, Extended x, Place place) {
    item_break_test(run, channel);
    const NumberText form = number_text(x, place);
    print_item(run, channel, form.view(), place);
}

void move_to_column(RunState& run, OutputChannel channel, int n, Place place) {
    switch (channel.kind) {
    case ChannelKind::Screen:
        screen_move(run, n);
        return;
    case ChannelKind::Printer:
        printer_move(run, channel.number, n, place);
        return;
    case ChannelKind::File:
        file_move(run, channel.number, n, place);
        return;
    }
}

void end_line(RunState& run, OutputChannel channel, Place place) {
    switch (channel.kind) {
    case ChannelKind::Screen:
        screen_end_line(run);
        return;
    case ChannelKind::Printer:
        printer_end_line(run, channel.number, place);
        return;
    case ChannelKind::File:
        write_line_end(run, channel.number, place);
        return;
    }
}

void printer_finish(RunState& run, int printer) {
    // Nothing can have been printed on a printer the run does not have.
    if (printer < 1 || printer > static_cast<int>(run.printers.size())) return;
    Printer& p = run.printers[static_cast<std::size_t>(printer - 1)];
    if (p.port == nullptr) return;
    const PrinterStatus status = p.port->finish();
    break_test(run);
    raise_printer_status(status, p.last_line_place);
}

}  // namespace veldaro
