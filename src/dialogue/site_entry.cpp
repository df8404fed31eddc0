#include "dialogue/site_entry.hpp"

#include <cstdint>

#include "textio/arithmetic.hpp"
#include "textio/console.hpp"
#include "textio/line_input.hpp"
#include "textio/run_state.hpp"

namespace veldaro {

namespace {

// The constants enter the arithmetic exactly: 60 as a double, 3600 and 180
// as 16-bit integers.
constexpr double MINUTES_PER_DEGREE = 60.0;
constexpr std::int16_t SECONDS_PER_DEGREE = 3600;
constexpr std::int16_t HALF_TURN_DEGREES = 180;

}  // namespace

float dms_to_degrees(float d, float m, float s) {
    const Extended q1 = Extended{m} / MINUTES_PER_DEGREE;
    const Extended t = q1 + d;
    const Extended q2 = Extended{s} / SECONDS_PER_DEGREE;
    return store_single(t + q2);
}

float degrees_to_radians(float x) {
    const Extended q = Extended{x} / HALF_TURN_DEGREES;
    return store_single(PI_SINGLE * q);
}

float radians_to_degrees(float x) {
    const Extended p = HALF_TURN_DEGREES * Extended{x};
    return store_single(p / PI_SINGLE);
}

namespace {

struct Dms {
    float deg, min, sec;
};

// Three numbers from one line, each stored as a single; an overflow at any
// of the stores ends the program at the end of this prompt.
Dms ask_dms(RunState& run, const char* prompt, Place place) {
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

    const Dms lat = ask_dms(run, LATITUDE_PROMPT, PLACE_SITE_LATITUDE_INPUT);
    site.lat_deg = lat.deg;
    site.lat_min = lat.min;
    site.lat_sec = lat.sec;
    site.latitude_rad = degrees_to_radians(dms_to_degrees(lat.deg, lat.min, lat.sec));
    statement_end_check(run.arith, PLACE_SITE_LATITUDE_RAD);

    const Dms lon = ask_dms(run, LONGITUDE_PROMPT, PLACE_SITE_LONGITUDE_INPUT);
    site.lon_deg = lon.deg;
    site.lon_min = lon.min;
    site.lon_sec = lon.sec;
    site.longitude_deg = dms_to_degrees(lon.deg, lon.min, lon.sec);
    statement_end_check(run.arith, PLACE_SITE_LONGITUDE_DEG);

    read_prompted_line(run, DECLINATION_PROMPT, true);
    site.declination_deg = store_single(next_number_item(run));
    statement_end_check(run.arith, PLACE_SITE_DECLINATION_INPUT);
    return site;
}

}  // namespace veldaro
