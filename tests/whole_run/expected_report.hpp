// The report of the worked example: site HOME at 35 5 0 north, 106 37 0
// west, declination 10, and three satellites, as every destination gets it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/whole_run.hpp"

namespace veldaro::testing {

inline constexpr std::string_view EXAMPLE_LIST = "101,SAT ONE\r\n139,SAT TWO\r\n60,SAT THREE\r\n";
// Title, site name, latitude, longitude, declination; the choice follows.
inline constexpr std::string_view EXAMPLE_SITE_KEYS = "\nHOME\n35,5,0\n106,37,0\n10\n";

inline const std::vector<std::string> EXAMPLE_SITE_BLOCK = {
    "HERE IS INFORMATION FOR HOME",
    "",
    "LOCATED AT  35 . 5 . 0  LATITUDE",
    "            106 . 37 . 0  LONGITUDE",
    "",
    "WITH A MAGNETIC DEVIATION OF  10 ",
    "",
};

inline const std::vector<std::string> HEADINGS = {
    " SATELLITE   SATELLITE          AZIMUTH   ELEVATION     MAGNETIC",
    " POSITION      NAME             (TRUE)      ANGLE       AZIMUTH",
    " (DEG. W)",
    "",
};

inline const std::vector<std::string> EXAMPLE_ROWS = {
    "   101      SAT ONE               170        48.8         160",
    "   139      SAT TWO               227        36.7         217",
    "   60       SAT THREE             118        26.4         108",
};

// The lines in order, joined.
inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// The bytes the printer or a report file gets: an empty line, then the
// report's lines, each ended with CR LF.
inline const std::string EXAMPLE_REPORT =
    "\r\n" + crlf_lines(joined({EXAMPLE_SITE_BLOCK, HEADINGS, EXAMPLE_ROWS}));

// A list of `records` copies of the example's first satellite: a report
// of its rows, each the example's first row, outlasts what a test does
// while it is being written.
inline std::string repeated_first_record(int records) {
    std::string list;
    list.reserve(static_cast<std::size_t>(records) * 13);
    for (int k = 0; k < records; ++k) list += "101,SAT ONE\r\n";
    return list;
}

// A report file of the repeated first record, as a signal left it: whole
// when it is the empty line, the site block, the headings and whole rows
// (`rows` of them), nothing cut.
struct ReportOfRepeats {
    int rows = 0;
    bool whole = false;
};

// What a report file holds before its first row.
inline std::string report_head() { return "\r\n" + crlf_lines(joined({EXAMPLE_SITE_BLOCK, HEADINGS})); }

inline ReportOfRepeats read_report_of_repeats(const std::string& file) {
    const std::string head = report_head();
    const std::string row = EXAMPLE_ROWS[0] + "\r\n";
    ReportOfRepeats report;
    if (file.compare(0, head.size(), head) != 0) return report;
    std::size_t at = head.size();
    for (; file.compare(at, row.size(), row) == 0; at += row.size()) ++report.rows;
    report.whole = at == file.size();
    return report;
}

}  // namespace veldaro::testing
