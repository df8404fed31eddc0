#include "dialogue/site_entry.hpp"

#include "textio/arithmetic.hpp"
#include "textio/console.hpp"
#include "textio/line_input.hpp"
#include "textio/run_state.hpp"

namespace veldaro {

namespace {

// Three numbers from one line, each stored as a single; an overflow at any
// of the stores ends the program at the end of this prompt.
Dms ask_dms(RunState& run, std::string_view prompt, Place place) {
    read_prompted_line(run, prompt, false);
    Dms dms{};
    dms.deg = store_single(next_number_item(run));
    dms.min = store_single(next_number_item(run));
    dms.sec = store_single(next_number_item(run));
    statement_end_check(run.arith, place);
    return dms;
}

}  // namespace

Site enter_site(RunState& run) {
    Site site;
    console_clear(run.console);
    read_prompted_line(run, SITE_NAME_PROMPT, true);
    site.name = next_text_item(run);

    site.latitude = ask_dms(run, LATITUDE_PROMPT, PLACE_SITE_LATITUDE_INPUT);
    site.latitude_rad = degrees_to_radians(dms_to_degrees(site.latitude));
    statement_end_check(run.arith, PLACE_SITE_LATITUDE_RAD);

    site.longitude = ask_dms(run, LONGITUDE_PROMPT, PLACE_SITE_LONGITUDE_INPUT);
    site.longitude_deg = dms_to_degrees(site.longitude);
    statement_end_check(run.arith, PLACE_SITE_LONGITUDE_DEG);

    read_prompted_line(run, DECLINATION_PROMPT, true);
    site.declination_deg = store_single(next_number_item(run));
    statement_end_check(run.arith, PLACE_SITE_DECLINATION_INPUT);
    return site;
}

}  // namespace veldaro
