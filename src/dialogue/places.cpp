// Every place of the program has its own number, a block of calls its own
// run of numbers: checked when this file compiles. A new place goes here.
#include <array>

#include "dialogue/program_flow.hpp"
#include "dialogue/site_entry.hpp"
#include "pointing/look_angles.hpp"
#include "report/report_destinations.hpp"
#include "report/report_layout.hpp"
#include "satlist/satellite_list.hpp"
#include "textio/error_report.hpp"

namespace veldaro {

namespace {

struct PlaceRun {
    Place first;
    Place count = 1;
};

constexpr std::array PLACES = {
    // dialogue/program_flow.hpp
    PlaceRun{PLACE_TITLE_LOCATE}, PlaceRun{PLACE_TITLE_TEXT}, PlaceRun{PLACE_TITLE_END},
    PlaceRun{PLACE_TITLE_GAP}, PlaceRun{PLACE_AUTHOR_TEXT}, PlaceRun{PLACE_AUTHOR_END},
    PlaceRun{PLACE_AUTHOR_GAP}, PlaceRun{PLACE_CONTRIBUTOR_TEXT}, PlaceRun{PLACE_CONTRIBUTOR_END},
    PlaceRun{PLACE_CONTRIBUTOR_GAP}, PlaceRun{PLACE_VERSION_LOCATE}, PlaceRun{PLACE_VERSION_TEXT},
    PlaceRun{PLACE_VERSION_END}, PlaceRun{PLACE_DATE_LOCATE}, PlaceRun{PLACE_DATE_TEXT},
    PlaceRun{PLACE_DATE_END}, PlaceRun{PLACE_TITLE_PROMPT_LOCATE}, PlaceRun{PLACE_CHOICE_GAP},
    PlaceRun{PLACE_CLOSING_GAP_1}, PlaceRun{PLACE_CLOSING_GAP_2}, PlaceRun{PLACE_CLOSING_LOCATE},
    PlaceRun{PLACE_THANKS_TEXT}, PlaceRun{PLACE_THANKS_END}, PlaceRun{PLACE_THANKS_GAP},
    PlaceRun{PLACE_FEEDBACK_TEXT}, PlaceRun{PLACE_FEEDBACK_END}, PlaceRun{PLACE_CONTACT_TEXT},
    PlaceRun{PLACE_CONTACT_END},
    // dialogue/site_entry.hpp
    PlaceRun{PLACE_SITE_LATITUDE_INPUT}, PlaceRun{PLACE_SITE_LATITUDE_RAD},
    PlaceRun{PLACE_SITE_LONGITUDE_INPUT}, PlaceRun{PLACE_SITE_LONGITUDE_DEG},
    PlaceRun{PLACE_SITE_DECLINATION_INPUT},
    // pointing/look_angles.hpp
    PlaceRun{PLACE_LOOK_CENTRAL_COS}, PlaceRun{PLACE_LOOK_CENTRAL_ANGLE},
    PlaceRun{PLACE_LOOK_AZIMUTH_COS}, PlaceRun{PLACE_LOOK_ELEVATION},
    PlaceRun{PLACE_LOOK_TRUE_AZIMUTH}, PlaceRun{PLACE_LOOK_WEST_RULE},
    PlaceRun{PLACE_LOOK_MAGNETIC_AZIMUTH},
    // satlist/satellite_list.hpp
    PlaceRun{PLACE_SATLIST_OPEN}, PlaceRun{PLACE_SATLIST_END_TEST},
    PlaceRun{PLACE_SATLIST_READ_POSITION}, PlaceRun{PLACE_SATLIST_STORE_POSITION},
    PlaceRun{PLACE_SATLIST_READ_NAME}, PlaceRun{PLACE_SATLIST_CLOSE},
    // report/report_layout.hpp
    PlaceRun{PLACE_SITE_BLOCK_TITLE}, PlaceRun{PLACE_SITE_BLOCK_NAME},
    PlaceRun{PLACE_SITE_BLOCK_NAME_END}, PlaceRun{PLACE_SITE_BLOCK_GAP_1},
    PlaceRun{PLACE_SITE_BLOCK_LATITUDE, SITE_BLOCK_ANGLE_LINE_CALLS},
    PlaceRun{PLACE_SITE_BLOCK_LONGITUDE, SITE_BLOCK_ANGLE_LINE_CALLS},
    PlaceRun{PLACE_SITE_BLOCK_GAP_2}, PlaceRun{PLACE_SITE_BLOCK_DEVIATION},
    PlaceRun{PLACE_SITE_BLOCK_DECLINATION}, PlaceRun{PLACE_SITE_BLOCK_DECLINATION_END},
    PlaceRun{PLACE_SITE_BLOCK_GAP_3}, PlaceRun{PLACE_HEADINGS_LINE_1, HEADINGS_LINE_1_CALLS},
    PlaceRun{PLACE_HEADINGS_LINE_2, HEADINGS_LINE_2_CALLS},
    PlaceRun{PLACE_HEADINGS_LINE_3, HEADINGS_LINE_3_CALLS}, PlaceRun{PLACE_HEADINGS_GAP},
    PlaceRun{PLACE_ROW_ELEVATION_TEXT}, PlaceRun{PLACE_ROW_AZIMUTH_TEXT},
    PlaceRun{PLACE_ROW_MAGNETIC_TEXT}, PlaceRun{PLACE_ROW_POSITION_TEXT},
    PlaceRun{PLACE_ROW_VISIBILITY}, PlaceRun{PLACE_ROW_POSITION_MOVE},
    PlaceRun{PLACE_ROW_POSITION_CELL}, PlaceRun{PLACE_ROW_NAME_MOVE}, PlaceRun{PLACE_ROW_NAME_CELL},
    PlaceRun{PLACE_ROW_AZIMUTH_MOVE}, PlaceRun{PLACE_ROW_AZIMUTH_CELL},
    PlaceRun{PLACE_ROW_ELEVATION_MOVE}, PlaceRun{PLACE_ROW_ELEVATION_CELL},
    PlaceRun{PLACE_ROW_MAGNETIC_MOVE}, PlaceRun{PLACE_ROW_MAGNETIC_CELL}, PlaceRun{PLACE_ROW_END},
    // report/report_destinations.hpp
    PlaceRun{PLACE_DISPLAY_WIDTH}, PlaceRun{PLACE_PAGE_BREAK_GAP},
    PlaceRun{PLACE_PAGE_BREAK_AFTER_PROMPT}, PlaceRun{PLACE_PRINTER_FIRST_LINE},
    PlaceRun{PLACE_PRINTER_WIDTH}, PlaceRun{PLACE_PRINTER_MESSAGE},
    PlaceRun{PLACE_PRINTER_MESSAGE_END}, PlaceRun{PLACE_PRINTER_DONE_GAP},
    PlaceRun{PLACE_PRINTER_DONE}, PlaceRun{PLACE_PRINTER_DONE_END},
    PlaceRun{PLACE_DISK_REQUEST_GAP}, PlaceRun{PLACE_DISK_REQUEST},
    PlaceRun{PLACE_DISK_REQUEST_END}, PlaceRun{PLACE_DISK_OPEN}, PlaceRun{PLACE_DISK_FIRST_LINE},
    PlaceRun{PLACE_DISK_WIDTH}, PlaceRun{PLACE_DISK_MESSAGE}, PlaceRun{PLACE_DISK_MESSAGE_END},
    PlaceRun{PLACE_DISK_CLOSE}, PlaceRun{PLACE_DISK_DONE_GAP}, PlaceRun{PLACE_DISK_DONE},
    PlaceRun{PLACE_DISK_DONE_END},
    // textio/error_report.hpp
    PlaceRun{PLACE_ERROR_REPORT_NUMBER}, PlaceRun{PLACE_ERROR_REPORT_LOCATION},
    PlaceRun{PLACE_OUT_OF_MEMORY}};

constexpr bool runs_overlap(PlaceRun a, PlaceRun b) {
    return a.first < b.first + b.count && b.first < a.first + a.count;
}

constexpr bool all_distinct() {
    for (std::size_t i = 0; i < PLACES.size(); ++i) {
        for (std::size_t j = i + 1; j < PLACES.size(); ++j) {
            if (runs_overlap(PLACES[i], PLACES[j])) return false;
        }
    }
    return true;
}

static_assert(all_distinct(), "two places share a number");

}  // namespace

}  // namespace veldaro
