// The whole report to the destination the operator chose: the screen, paused
// every PAGE_ROWS rows; the printer; or a file whose name the operator types.
//
// The order of each destination's first steps decides what exists when
// something fails: the printer gets its empty line before anything else; the
// report file is created and gets its empty line before the screen is
// cleared and before the satellite list is opened; every destination has
// sent the site block and the headings before it opens the list. The list's
// own calls carry the satellite list's places.
#pragma once

#include <cstdint>
#include <string_view>

#include "pointing/site.hpp"
#include "textio/errors.hpp"

namespace veldaro {

struct RunState;

enum class ReportDestination : std::uint8_t { Display, Printer, Disk };

// Satellite rows on one screen page before the listing pauses.
inline constexpr int PAGE_ROWS = 18;

// The report file is file 1 (the satellite list is file 2).
inline constexpr int REPORT_FILE_NUMBER = 1;

inline constexpr std::string_view PAGE_BREAK_PROMPT =
    "Press the ENTER/RETURN key to continue the listing";
inline constexpr std::string_view PRINTING_MESSAGE = "PRINTING...";
inline constexpr std::string_view DONE_PRINTING_MESSAGE = "DONE PRINTING!";
inline constexpr std::string_view FILE_NAME_REQUEST = "ENTER A FILENAME (INCLUDING PATH IF YOU WANT IT SOMEWHERE ELSE";
inline constexpr std::string_view FILE_NAME_PROMPT = "OTHER THAN CURRENT DIRECTORY)";
inline constexpr std::string_view WRITING_MESSAGE = "WRITING TO THE DISK....";
inline constexpr std::string_view DONE_WRITING_MESSAGE = "DONE WRITING TO THE DISK!";

// Display destination.
inline constexpr Place PLACE_DISPLAY_WIDTH = 6001;
inline constexpr Place PLACE_PAGE_BREAK_GAP = 6011;
inline constexpr Place PLACE_PAGE_BREAK_AFTER_PROMPT = 6012;

// Printer destination.
inline constexpr Place PLACE_PRINTER_FIRST_LINE = 6021;
inline constexpr Place PLACE_PRINTER_WIDTH = 6022;
inline constexpr Place PLACE_PRINTER_MESSAGE = 6023;
inline constexpr Place PLACE_PRINTER_MESSAGE_END = 6024;
inline constexpr Place PLACE_PRINTER_DONE_GAP = 6025;
inline constexpr Place PLACE_PRINTER_DONE = 6026;
inline constexpr Place PLACE_PRINTER_DONE_END = 6027;

// Disk destination.
inline constexpr Place PLACE_DISK_REQUEST_GAP = 6041;
inline constexpr Place PLACE_DISK_REQUEST = 6042;
inline constexpr Place PLACE_DISK_REQUEST_END = 6043;
inline constexpr Place PLACE_DISK_OPEN = 6044;
inline constexpr Place PLACE_DISK_FIRST_LINE = 6045;
inline constexpr Place PLACE_DISK_WIDTH = 6046;
inline constexpr Place PLACE_DISK_MESSAGE = 6047;
inline constexpr Place PLACE_DISK_MESSAGE_END = 6048;
inline constexpr Place PLACE_DISK_CLOSE = 6049;
inline constexpr Place PLACE_DISK_DONE_GAP = 6050;
inline constexpr Place PLACE_DISK_DONE = 6051;
inline constexpr Place PLACE_DISK_DONE_END = 6052;

// Writes the report for `site` to `destination` and returns; the printer
// is finished (a print command has read everything and exited) before the
// screen says it is done. A failure
// raises its RunError at the step where it happened.
void produce_report(RunState& run, const Site& site, ReportDestination destination);

}  // namespace veldaro
