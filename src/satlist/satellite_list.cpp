#include "satlist/satellite_list.hpp"

#include "textio/arithmetic.hpp"
#include "textio/run_state.hpp"
#include "textio/text_files.hpp"

namespace veldaro {

void open_satellite_list(RunState& run) {
    open_file(run, "I", SATELLITE_LIST_FILE, SATELLITE_LIST_NAME, PLACE_SATLIST_OPEN);
}

bool satellite_list_at_end(RunState& run) {
    return at_end_of_file(run, SATELLITE_LIST_FILE, PLACE_SATLIST_END_TEST);
}

SatelliteEntry read_satellite_entry(RunState& run) {
    SatelliteEntry entry;
    entry.position_w = store_single(read_number_item(run, SATELLITE_LIST_FILE, PLACE_SATLIST_READ_POSITION));
    statement_end_check(run.arith, PLACE_SATLIST_STORE_POSITION);
    entry.name = read_text_item(run, SATELLITE_LIST_FILE, PLACE_SATLIST_READ_NAME);
    return entry;
}

void close_satellite_list(RunState& run) { close_file(run, SATELLITE_LIST_FILE, PLACE_SATLIST_CLOSE); }

}  // namespace veldaro
