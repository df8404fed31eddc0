// The text of the report: the site block, the column headings and one row
// per satellite. The same calls go to the screen, the printer or a file; the
// channel they are given decides where the text lands.
#pragma once

#include <string>
#include <string_view>

#include "pointing/site.hpp"
#include "pointing/look_angles.hpp"
#include "satlist/satellite_list.hpp"
#include "textio/arithmetic.hpp"
#include "textio/output_channels.hpp"

namespace veldaro {

struct RunState;

// The five cells of one satellite's row, already cut to their widths.
struct ReportRow {
    std::string position_cell;
    std::string name_cell;
    std::string azimuth_cell;
    std::string elevation_cell;
    std::string magnetic_cell;
};

// Where each cell starts, and how many characters of its number it keeps.
inline constexpr int POSITION_COLUMN = 3;
inline constexpr int NAME_COLUMN = 13;
inline constexpr int AZIMUTH_COLUMN = 34;
inline constexpr int ELEVATION_COLUMN = 45;
inline constexpr int MAGNETIC_COLUMN = 58;
inline constexpr std::size_t POSITION_CHARS = 6;
inline constexpr std::size_t AZIMUTH_CHARS = 4;
inline constexpr std::size_t ELEVATION_CHARS = 5;
inline constexpr std::size_t MAGNETIC_CHARS = 4;

// A satellite below the minimum elevation reads CAN / NOT / SEE across the
// three angle columns; each word keeps the sign position's blank.
inline constexpr std::string_view NOT_VISIBLE_AZIMUTH = " CAN";
inline constexpr std::string_view NOT_VISIBLE_ELEVATION = " NOT";
inline constexpr std::string_view NOT_VISIBLE_MAGNETIC = " SEE";

// Places of the site block, in the order of the calls.
inline constexpr Place PLACE_SITE_BLOCK_TITLE = 5001;
inline constexpr Place PLACE_SITE_BLOCK_NAME = 5002;
inline constexpr Place PLACE_SITE_BLOCK_NAME_END = 5003;
inline constexpr Place PLACE_SITE_BLOCK_GAP_1 = 5004;
// The latitude and the longitude line are eight calls each, numbered up from
// their base: the lead text, degrees, ".", minutes, ".", seconds, the closing
// word, the line end.
inline constexpr Place PLACE_SITE_BLOCK_LATITUDE = 5010;   // 5010 to 5017
inline constexpr Place PLACE_SITE_BLOCK_LONGITUDE = 5020;  // 5020 to 5027
inline constexpr Place SITE_BLOCK_ANGLE_LINE_CALLS = 8;
inline constexpr Place PLACE_SITE_BLOCK_GAP_2 = 5030;
inline constexpr Place PLACE_SITE_BLOCK_DEVIATION = 5031;
inline constexpr Place PLACE_SITE_BLOCK_DECLINATION = 5032;
inline constexpr Place PLACE_SITE_BLOCK_DECLINATION_END = 5033;
inline constexpr Place PLACE_SITE_BLOCK_GAP_3 = 5034;

// Places of the column headings: each heading line is numbered up from its
// base, a move and a text for every heading, then the line end.
inline constexpr Place PLACE_HEADINGS_LINE_1 = 5040;  // 5040 to 5050
inline constexpr Place PLACE_HEADINGS_LINE_2 = 5060;  // 5060 to 5070
inline constexpr Place PLACE_HEADINGS_LINE_3 = 5080;  // 5080 to 5082
inline constexpr Place HEADINGS_LINE_1_CALLS = 11;
inline constexpr Place HEADINGS_LINE_2_CALLS = 11;
inline constexpr Place HEADINGS_LINE_3_CALLS = 3;
inline constexpr Place PLACE_HEADINGS_GAP = 5083;

// Places of a row: the four number conversions, the visibility test, and
// the calls that write the row.
inline constexpr Place PLACE_ROW_ELEVATION_TEXT = 5101;
inline constexpr Place PLACE_ROW_AZIMUTH_TEXT = 5102;
inline constexpr Place PLACE_ROW_MAGNETIC_TEXT = 5103;
inline constexpr Place PLACE_ROW_POSITION_TEXT = 5104;
inline constexpr Place PLACE_ROW_VISIBILITY = 5105;
inline constexpr Place PLACE_ROW_POSITION_MOVE = 5111;
inline constexpr Place PLACE_ROW_POSITION_CELL = 5112;
inline constexpr Place PLACE_ROW_NAME_MOVE = 5113;
inline constexpr Place PLACE_ROW_NAME_CELL = 5114;
inline constexpr Place PLACE_ROW_AZIMUTH_MOVE = 5115;
inline constexpr Place PLACE_ROW_AZIMUTH_CELL = 5116;
inline constexpr Place PLACE_ROW_ELEVATION_MOVE = 5117;
inline constexpr Place PLACE_ROW_ELEVATION_CELL = 5118;
inline constexpr Place PLACE_ROW_MAGNETIC_MOVE = 5119;
inline constexpr Place PLACE_ROW_MAGNETIC_CELL = 5120;
inline constexpr Place PLACE_ROW_END = 5121;

// Seven lines: the site's name, its latitude and longitude as entered (each
// number in its print form) and its declination, with empty lines between.
void write_site_block(RunState& run, OutputChannel channel, const Site& site);

// Three heading lines and one empty line.
void write_column_headings(RunState& run, OutputChannel channel);

// The cells of one satellite: cut from the numbers' string forms, or the
// not-visible words. The name is kept whole.
ReportRow make_report_row(ArithmeticState& arith, const SatelliteEntry& entry,
                          const LookAngles& angles);

// The five cells at their columns, then the line end.
void write_report_row(RunState& run, OutputChannel channel, const ReportRow& row);

}  // namespace veldaro
