#include "report/report_layout.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "textio/number_text.hpp"
#include "textio/run_state.hpp"

namespace veldaro {

namespace {

// "LOCATED AT " and the eleven blanks under it are the same length, so the
// degrees of both lines share one column.
constexpr std::string_view LATITUDE_LEAD = "LOCATED AT ";
constexpr std::string_view LONGITUDE_LEAD = "           ";
static_assert(LATITUDE_LEAD.size() == LONGITUDE_LEAD.size());
constexpr std::string_view SITE_BLOCK_TITLE = "HERE IS INFORMATION FOR ";
constexpr std::string_view LATITUDE_WORD = " LATITUDE";
constexpr std::string_view LONGITUDE_WORD = " LONGITUDE";
constexpr std::string_view DEVIATION_LEAD = "WITH A MAGNETIC DEVIATION OF ";
constexpr std::string_view PART_SEPARATOR = ".";

// One degrees, minutes, seconds line; `base` numbers its eight calls.
void write_angle_line(RunState& run, OutputChannel channel, std::string_view lead,
                      const Dms& angle, std::string_view word, Place base) {
    print_text(run, channel, lead, base);
    print_number(run, channel, angle.deg, base + 1);
    print_text(run, channel, PART_SEPARATOR, base + 2);
    print_number(run, channel, angle.min, base + 3);
    print_text(run, channel, PART_SEPARATOR, base + 4);
    print_number(run, channel, angle.sec, base + 5);
    print_text(run, channel, word, base + 6);
    end_line(run, channel, base + 7);
}

struct Heading {
    int column;
    std::string_view text;
};

// A heading line: a move and a text per heading from `base` up, then the
// line end.
template <std::size_t N>
void write_heading_line(RunState& run, OutputChannel channel, const Heading (&headings)[N],
                        Place base) {
    Place place = base;
    for (const Heading& heading : headings) {
        move_to_column(run, channel, heading.column, place++);
        print_text(run, channel, heading.text, place++);
    }
    end_line(run, channel, place);
}

constexpr Heading HEADINGS_1[] = {
    {2, "SATELLITE"}, {14, "SATELLITE"}, {33, "AZIMUTH"}, {43, "ELEVATION"}, {57, "MAGNETIC"}};
constexpr Heading HEADINGS_2[] = {
    {2, "POSITION"}, {16, "NAME"}, {33, "(TRUE)"}, {45, "ANGLE"}, {57, "AZIMUTH"}};
constexpr Heading HEADINGS_3[] = {{2, "(DEG. W)"}};

// A move and a text per heading, then the line end.
static_assert(2 * std::size(HEADINGS_1) + 1 == HEADINGS_LINE_1_CALLS);
static_assert(2 * std::size(HEADINGS_2) + 1 == HEADINGS_LINE_2_CALLS);
static_assert(2 * std::size(HEADINGS_3) + 1 == HEADINGS_LINE_3_CALLS);

// A string form in exponent form with a negative exponent (a magnitude below
// 0.1) written out in fixed form: the sign position, a point, one zero fewer
// than the exponent's magnitude, then the mantissa's digits. Cutting the
// exponent form would keep its first digits and drop their scale (5.0 for
// 0.05). Every other text is returned as it is.
std::string fixed_form(std::string_view text) {
    const std::size_t e = text.find('E');
    if (e == std::string_view::npos || e + 1 >= text.size() || text[e + 1] != '-') return std::string(text);
    int magnitude = 1;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), magnitude);
    std::string fixed;
    fixed.push_back(text.front());
    fixed.push_back('.');
    for (int i = 1; i < magnitude; ++i) fixed.push_back('0');
    for (std::size_t i = 1; i < e; ++i) {
        if (text[i] != '.') fixed.push_back(text[i]);
    }
    return fixed;
}

// The first n characters of the fixed form; the whole text when it is
// shorter. Never rounds, never pads.
std::string cut(std::string_view text, std::size_t n) { return fixed_form(text).substr(0, n); }

}  // namespace

void write_site_block(RunState& run, OutputChannel channel, const Site& site) {
    print_text(run, channel, SITE_BLOCK_TITLE, PLACE_SITE_BLOCK_TITLE);
    print_text(run, channel, site.name, PLACE_SITE_BLOCK_NAME);
    end_line(run, channel, PLACE_SITE_BLOCK_NAME_END);
    end_line(run, channel, PLACE_SITE_BLOCK_GAP_1);
    write_angle_line(run, channel, LATITUDE_LEAD, site.latitude, LATITUDE_WORD, PLACE_SITE_BLOCK_LATITUDE);
    write_angle_line(run, channel, LONGITUDE_LEAD, site.longitude, LONGITUDE_WORD, PLACE_SITE_BLOCK_LONGITUDE);
    end_line(run, channel, PLACE_SITE_BLOCK_GAP_2);
    print_text(run, channel, DEVIATION_LEAD, PLACE_SITE_BLOCK_DEVIATION);
    print_number(run, channel, site.declination_deg, PLACE_SITE_BLOCK_DECLINATION);
    end_line(run, channel, PLACE_SITE_BLOCK_DECLINATION_END);
    end_line(run, channel, PLACE_SITE_BLOCK_GAP_3);
}

void write_column_headings(RunState& run, OutputChannel channel) {
    write_heading_line(run, channel, HEADINGS_1, PLACE_HEADINGS_LINE_1);
    write_heading_line(run, channel, HEADINGS_2, PLACE_HEADINGS_LINE_2);
    write_heading_line(run, channel, HEADINGS_3, PLACE_HEADINGS_LINE_3);
    end_line(run, channel, PLACE_HEADINGS_GAP);
}

ReportRow make_report_row(ArithmeticState& arith, const SatelliteEntry& entry,
                          const LookAngles& angles) {
    std::string elevation = number_string(angles.elevation_deg, PLACE_ROW_ELEVATION_TEXT);
    std::string azimuth = number_string(angles.true_azimuth_deg, PLACE_ROW_AZIMUTH_TEXT);
    std::string magnetic = number_string(angles.magnetic_azimuth_deg, PLACE_ROW_MAGNETIC_TEXT);
    std::string position = number_string(entry.position_w, PLACE_ROW_POSITION_TEXT);
    if (!is_visible(angles)) {
        azimuth = NOT_VISIBLE_AZIMUTH;
        elevation = NOT_VISIBLE_ELEVATION;
        magnetic = NOT_VISIBLE_MAGNETIC;
    }
    statement_end_check(arith, PLACE_ROW_VISIBILITY);
    return ReportRow{cut(position, POSITION_CHARS), entry.name, cut(azimuth, AZIMUTH_CHARS),
                     cut(elevation, ELEVATION_CHARS), cut(magnetic, MAGNETIC_CHARS)};
}

void write_report_row(RunState& run, OutputChannel channel, const ReportRow& row) {
    move_to_column(run, channel, POSITION_COLUMN, PLACE_ROW_POSITION_MOVE);
    print_text(run, channel, row.position_cell, PLACE_ROW_POSITION_CELL);
    move_to_column(run, channel, NAME_COLUMN, PLACE_ROW_NAME_MOVE);
    print_text(run, channel, row.name_cell, PLACE_ROW_NAME_CELL);
    move_to_column(run, channel, AZIMUTH_COLUMN, PLACE_ROW_AZIMUTH_MOVE);
    print_text(run, channel, row.azimuth_cell, PLACE_ROW_AZIMUTH_CELL);
    move_to_column(run, channel, ELEVATION_COLUMN, PLACE_ROW_ELEVATION_MOVE);
    print_text(run, channel, row.elevation_cell, PLACE_ROW_ELEVATION_CELL);
    move_to_column(run, channel, MAGNETIC_COLUMN, PLACE_ROW_MAGNETIC_MOVE);
    print_text(run, channel, row.magnetic_cell, PLACE_ROW_MAGNETIC_CELL);
    end_line(run, channel, PLACE_ROW_END);
}

}  // namespace veldaro
