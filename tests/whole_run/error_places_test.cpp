// Every failure a whole run can meet, with the error number and the place
// number its report gives. Both numbers are written out here: the error
// numbers are the system's, the places the program's fixed numbering, so a
// failure reported at the wrong place or under the wrong number fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_system.hpp"
#include "support/whole_run.hpp"
#include "whole_run/expected_report.hpp"

namespace veldaro::testing {
namespace {

// How the run is set up to fail.
struct Setup {
    std::optional<std::string_view> list = EXAMPLE_LIST;  // none: no list file
    bool list_is_directory = false;
    std::size_t printer_fails_at = 0;  // the character refused, counting from 1
    PrinterStatus printer_status{};
    rlim_t file_size_limit = 0;  // a limit on the size of files written
    bool no_free_handle = false;
};

struct Failure {
    const char* name;
    std::string keys;
    Setup setup;
    int number;
    int place;
};

std::string site_then(std::string_view choice) {
    return std::string(EXAMPLE_SITE_KEYS) + std::string(choice);
}

// The site typed with one answer changed: latitude, longitude or declination.
std::string site_with(std::string_view latitude, std::string_view longitude,
                      std::string_view declination) {
    return "\nHOME\n" + std::string(latitude) + "\n" + std::string(longitude) + "\n" +
           std::string(declination) + "\nD\n\n";
}

std::size_t report_char(std::string_view text, std::size_t offset) {
    return EXAMPLE_REPORT.find(text) + offset;
}

// Not in the table: 14 (the memory pool is full) and the device faults 70 to
// 72, which a test on this machine cannot bring about, and 68, which depends
// on the machine's serial ports (the file-system tests cover it).
const Failure FAILURES[] = {
    // Site entry: a value too large for single precision at its prompt's
    // statement end, or at the conversion's.
    {"latitude too large", site_with("1E39,5,0", "106,37,0", "10"), {}, 6, 2001},
    {"latitude in degrees too large", site_with("3.4E38,3.4E38,0", "106,37,0", "10"), {}, 6, 2002},
    {"longitude too large", site_with("35,5,0", "1E39,37,0", "10"), {}, 6, 2003},
    {"longitude in degrees too large", site_with("35,5,0", "3.4E38,3.4E38,0", "10"), {}, 6, 2004},
    {"declination too large", site_with("35,5,0", "106,37,0", "1E39"), {}, 6, 2005},
    // The pointing: the longitude difference overflows at its store.
    {"longitude difference too large",
     site_with("35,5,0", "3E38,0,0", "10"),
     {.list = "-3E38,FAR\r\n"},
     6,
     3001},
    // The satellite list.
    {"no list", site_then("D\n\n"), {.list = std::nullopt}, 53, 4001},
    {"the list is a directory",
     site_then("D\n\n"),
     {.list = std::nullopt, .list_is_directory = true},
     75,
     4001},
    {"no free file handle for the list", site_then("D\n\n"), {.no_free_handle = true}, 67, 4001},
    {"blanks after the last record", site_then("D\n\n"), {.list = "101,SAT ONE\r\n  "}, 62, 4003},
    {"a position too large", site_then("D\n\n"), {.list = "1E39,BIG\r\n"}, 6, 4004},
    {"a record without its name", site_then("D\n\n"), {.list = "101"}, 62, 4005},
    // The printer: the status of the refused character, at the call that
    // printed it.
    {"printer time-out at the first line end",
     site_then("P\n\n"),
     {.printer_fails_at = 1, .printer_status = {false, false, true}},
     24,
     6021},
    {"printer out of paper in the site block",
     site_then("P\n\n"),
     {.printer_fails_at = report_char("HERE IS", 0) + 1, .printer_status = {true, false, false}},
     27,
     5001},
    {"printer I/O error in a heading",
     site_then("P\n\n"),
     {.printer_fails_at = report_char("ELEVATION", 3), .printer_status = {false, true, false}},
     57,
     5047},
    {"printer out of paper in a name",
     site_then("P\n\n"),
     {.printer_fails_at = report_char("SAT TWO", 5), .printer_status = {true, true, true}},
     27,
     5114},
    // The report file.
    {"empty file name", site_then("W\n\n\n"), {}, 64, 6044},
    {"directory that does not exist", site_then("W\nnowhere/r.txt\n\n"), {}, 76, 6044},
    {"the list as the report file", site_then("W\nsatellit.lst\n\n"), {}, 75, 6044},
    {"a directory as the file", site_then("W\n.\n\n"), {}, 75, 6044},
    {"no free file handle for the report",
     site_then("W\nr.txt\n\n"),
     {.no_free_handle = true},
     67,
     6044},
    {"the keyboard as the file", site_then("W\nKYBD:\n\n"), {}, 54, 6045},
    {"a full disk", site_then("W\n/dev/full\n\n"), {}, 61, 6045},
    {"the disk fills in a name",
     site_then("W\nr.txt\n\n"),
     {.file_size_limit = report_char("SAT TWO", 4)},
     61,
     5114},
    {"the disk is full before a name",
     site_then("W\nr.txt\n\n"),
     {.file_size_limit = report_char("SAT TWO", 0)},
     61,
     5114},
};

// The lowest descriptor not in use: with the limit on open files there, the
// next open fails.
rlim_t lowest_free_descriptor() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return static_cast<rlim_t>(fd);
}

// Runs the program as it starts (with the platform's start-up call for files)
// in a child, under the setup's limits; the child leaves the last row shown
// in a file for the test to read.
std::string last_row_of_failing_run(const Failure& failure) {
    WholeRun run;
    if (failure.setup.list) run.write_list(*failure.setup.list);
    if (failure.setup.list_is_directory)
        std::filesystem::create_directory(run.directory.path() / "SATELLIT.LST");
    if (failure.setup.printer_fails_at > 0)
        run.printer.fail_at(failure.setup.printer_fails_at, failure.setup.printer_status);
    const auto outcome = run.directory.path() / "outcome";
    const int status = run_in_child([&] {
        file_system_start();
        if (failure.setup.file_size_limit > 0) {
            const rlimit limit{failure.setup.file_size_limit, failure.setup.file_size_limit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
        }
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return 101;
        if (failure.setup.no_free_handle) {
            const rlimit none_free{lowest_free_descriptor(), files.rlim_max};
            if (::setrlimit(RLIMIT_NOFILE, &none_free) != 0) return 102;
        }
        run.run(failure.keys);
        if (::setrlimit(RLIMIT_NOFILE, &files) != 0) return 103;
        std::string last;
        for (const std::string& row : run.final_screen().rows) {
            if (!row.empty()) last = row;
        }
        write_file(outcome, last);
        return 0;
    });
    EXPECT_EQ(status, 0);
    return std::filesystem::exists(outcome) ? read_file(outcome) : std::string();
}

TEST(ErrorPlaces, EveryFailureReportsItsNumberAndPlace) {
    for (const Failure& failure : FAILURES) {
        SCOPED_TRACE(failure.name);
        EXPECT_EQ(last_row_of_failing_run(failure),
                  "Error " + std::to_string(failure.number) +
                      "  at pgm-ctr: " + std::to_string(failure.place));
    }
}

}  // namespace
}  // namespace veldaro::testing
