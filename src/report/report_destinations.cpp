#include "report/report_destinations.hpp"

#include <cstdint>
#include <string>

#include "pointing/look_angles.hpp"
#include "report/report_layout.hpp"
#include "satlist/satellite_list.hpp"
#include "textio/console.hpp"
#include "textio/line_input.hpp"
#include "textio/output_channels.hpp"
#include "textio/run_state.hpp"
#include "textio/text_files.hpp"

namespace veldaro {

namespace {

constexpr int REPORT_WIDTH = 80;

// The screen's pause after a full page: an empty line, the prompt, then a
// cleared screen with the headings again. Starts the page count afresh.
void page_break(RunState& run, int& rows_on_page) {
    end_line(run, SCREEN_CHANNEL, PLACE_PAGE_BREAK_GAP);
    read_prompted_line(run, PAGE_BREAK_PROMPT, false);
    next_text_item(run);
    end_line(run, SCREEN_CHANNEL, PLACE_PAGE_BREAK_AFTER_PROMPT);
    rows_on_page = 0;
    console_clear(run.console);
    write_column_headings(run, SCREEN_CHANNEL);
}

// How a listing goes on from row to row: the screen's pauses after every
// full page; a file's ends at a row end when a signal asks the program to end
// (a supervisor's grace period is short, and the file then holds whole rows).
enum class Pacing : std::uint8_t { Paged, Continuous, EndsAtRow };

// Opens the list, writes one row per record on `channel` until the end test
// reports the end, and closes the list. Each entry and its results are
// dropped once the row is written.
void write_list_rows(RunState& run, OutputChannel channel, const Site& site, Pacing pacing) {
    int rows_on_page = 0;
    open_satellite_list(run);
    for (;;) {
        if (pacing == Pacing::EndsAtRow) row_end_test(run);
        if (satellite_list_at_end(run)) break;
        const SatelliteEntry entry = read_satellite_entry(run);
        const LookAngles angles = compute_look_angles(run.arith, site, entry.position_w);
        write_report_row(run, channel, make_report_row(run.arith, entry, angles));
        if (pacing == Pacing::Paged && ++rows_on_page == PAGE_ROWS) page_break(run, rows_on_page);
    }
    close_satellite_list(run);
}

// A cleared 80-column screen with one message line.
void show_status(RunState& run, std::string_view message, Place width, Place text, Place end) {
    console_set_width(run.console, REPORT_WIDTH, width);
    console_clear(run.console);
    print_text(run, SCREEN_CHANNEL, message, text);
    end_line(run, SCREEN_CHANNEL, end);
}

// An empty line, then a message line.
void show_done(RunState& run, std::string_view message, Place gap, Place text, Place end) {
    end_line(run, SCREEN_CHANNEL, gap);
    print_text(run, SCREEN_CHANNEL, message, text);
    end_line(run, SCREEN_CHANNEL, end);
}

void report_to_display(RunState& run, const Site& site) {
    console_set_width(run.console, REPORT_WIDTH, PLACE_DISPLAY_WIDTH);
    console_clear(run.console);
    write_site_block(run, SCREEN_CHANNEL, site);
    write_column_headings(run, SCREEN_CHANNEL);
    write_list_rows(run, SCREEN_CHANNEL, site, Pacing::Paged);
}

void report_to_printer(RunState& run, const Site& site) {
    end_line(run, PRINTER_CHANNEL, PLACE_PRINTER_FIRST_LINE);
    show_status(run, PRINTING_MESSAGE, PLACE_PRINTER_WIDTH, PLACE_PRINTER_MESSAGE,
                PLACE_PRINTER_MESSAGE_END);
    write_site_block(run, PRINTER_CHANNEL, site);
    write_column_headings(run, PRINTER_CHANNEL);
    write_list_rows(run, PRINTER_CHANNEL, site, Pacing::Continuous);
    // Only a printer that has printed everything may be reported as done.
    printer_finish(run, PRINTER_CHANNEL.number);
    show_done(run, DONE_PRINTING_MESSAGE, PLACE_PRINTER_DONE_GAP, PLACE_PRINTER_DONE,
              PLACE_PRINTER_DONE_END);
}

void report_to_disk(RunState& run, const Site& site) {
    end_line(run, SCREEN_CHANNEL, PLACE_DISK_REQUEST_GAP);
    print_text(run, SCREEN_CHANNEL, FILE_NAME_REQUEST, PLACE_DISK_REQUEST);
    end_line(run, SCREEN_CHANNEL, PLACE_DISK_REQUEST_END);
    read_prompted_line(run, FILE_NAME_PROMPT, true);
    const std::string name = next_text_item(run);

    const OutputChannel file = file_channel(REPORT_FILE_NUMBER);
    // Emptying the list to write the report into it would lose the list and
    // then read the report back for ever.
    if (same_disk_file(name, SATELLITE_LIST_NAME)) raise_error(ERR_ACCESS_DENIED, PLACE_DISK_OPEN);
    open_file(run, "O", REPORT_FILE_NUMBER, name, PLACE_DISK_OPEN);
    end_line(run, file, PLACE_DISK_FIRST_LINE);
    show_status(run, WRITING_MESSAGE, PLACE_DISK_WIDTH, PLACE_DISK_MESSAGE, PLACE_DISK_MESSAGE_END);
    write_site_block(run, file, site);
    write_column_headings(run, file);
    write_list_rows(run, file, site, Pacing::EndsAtRow);
    close_file(run, REPORT_FILE_NUMBER, PLACE_DISK_CLOSE);
    show_done(run, DONE_WRITING_MESSAGE, PLACE_DISK_DONE_GAP, PLACE_DISK_DONE,
              PLACE_DISK_DONE_END);
}

}  // namespace

void produce_report(RunState& run, const Site& site, ReportDestination destination) {
    switch (destination) {
    case ReportDestination::Display: report_to_display(run, site); return;
    case ReportDestination::Printer: report_to_printer(run, site); return;
    case ReportDestination::Disk: report_to_disk(run, site); return;
    }
}

}  // namespace veldaro
