#include "pointing/look_angles.hpp"

#include <cmath>
#include <numbers>

namespace veldaro {

namespace {

constexpr double ONE = 1.0;
constexpr std::int16_t FULL_TURN_DEGREES = 360;
constexpr Extended QUARTER_TURN = std::numbers::pi_v<Extended> / 2;

// A central cosine of exactly 1 or -1: the point below the satellite is the
// site itself (straight overhead) or its antipode. The arc cosine then divides
// by a zero root, and the later steps by a zero tangent and sine, so these rows
// come from the geometry: central angle 0 and elevation +90, or a half turn
// (the program's pi) and -90, which is never visible. Straight up has no
// azimuth; we take the meridian toward the equator, due south from a site on
// or north of it and due north south of it: the formula's own limit for a site
// just off the equator, so the row matches its neighbours.
bool overhead_or_antipode(float central_cos) { return central_cos == 1 || central_cos == -1; }

float central_cos_step(ArithmeticState& arith, const Site& site, float position_w) {
    const Extended lat_cos = std::cos(Extended{site.latitude_rad});
    const float difference = store_single(Extended{site.longitude_deg} - position_w);
    // An overflow at this store is the statement's first fault, ahead of the
    // invalid cosine of the infinite angle that follows it.
    fault_settle(arith, FaultKind::General);
    const float difference_rad = degrees_to_radians(difference);
    const float result = store_single(lat_cos * std::cos(Extended{difference_rad}));
    statement_end_check(arith, PLACE_LOOK_CENTRAL_COS);
    return result;
}

float central_angle_step(ArithmeticState& arith, float central_cos) {
    float result = 0;
    if (overhead_or_antipode(central_cos)) {
        result = central_cos > 0 ? 0.0f : PI_SINGLE;
    } else {
        const Extended root = std::sqrt(ONE - Extended{central_cos} * central_cos);
        const Extended quotient = arith_divide(arith, central_cos, root);
        result = store_single(-std::atan(quotient) + HALF_PI_SINGLE);
    }
    statement_end_check(arith, PLACE_LOOK_CENTRAL_ANGLE);
    return result;
}

float azimuth_cos_step(ArithmeticState& arith, const Site& site, const LookAngles& a) {
    float result = 0;
    if (overhead_or_antipode(a.central_cos)) {
        result = site.latitude_rad < 0 ? 1.0f : -1.0f;
    } else {
        const Extended angle_tan = std::tan(Extended{a.central_angle});
        const Extended lat_tan = std::tan(Extended{site.latitude_rad});
        result = store_single(-arith_divide(arith, lat_tan, angle_tan));
    }
    statement_end_check(arith, PLACE_LOOK_AZIMUTH_COS);
    return result;
}

float elevation_step(ArithmeticState& arith, const LookAngles& a) {
    float elevation_rad = 0;
    if (overhead_or_antipode(a.central_cos)) {
        elevation_rad = a.central_cos > 0 ? HALF_PI_SINGLE : -HALF_PI_SINGLE;
    } else {
        const Extended angle_sin = std::sin(Extended{a.central_angle});
        const Extended height = std::cos(Extended{a.central_angle}) - EARTH_RADIUS_RATIO;
        elevation_rad = store_single(std::atan(arith_divide(arith, height, angle_sin)));
    }
    const float result = radians_to_degrees(elevation_rad);
    statement_end_check(arith, PLACE_LOOK_ELEVATION);
    return result;
}

// Azimuth cosine exactly 1 or -1 gives a zero root: the quotient is taken as
// an infinity of the cosine's sign, whose arctangent is a signed quarter turn.
float true_azimuth_step(ArithmeticState& arith, float azimuth_cos) {
    const Extended root = std::sqrt(std::fabs(ONE - Extended{azimuth_cos} * azimuth_cos));
    Extended angle = 0;
    if (root == 0) {
        angle = std::copysign(QUARTER_TURN, Extended{azimuth_cos});
    } else {
        angle = std::atan(arith_divide(arith, azimuth_cos, root));
    }
    const float result = radians_to_degrees(store_single(-angle + HALF_PI_SINGLE));
    statement_end_check(arith, PLACE_LOOK_TRUE_AZIMUTH);
    return result;
}

// The difference in degrees west, brought into -180 to 180 by whole turns
// only when it lies beyond that range, so that a site and a satellite on
// either side of the 180th meridian are compared the short way round. A
// difference of exactly 180 or -180 keeps its sign. The remainder is exact,
// and so is the one turn taken off it (both lie within a factor of two).
Extended short_way_difference(const Site& site, float position_w) {
    const Extended difference = Extended{site.longitude_deg} - position_w;
    constexpr Extended HALF_TURN = Extended{FULL_TURN_DEGREES} / 2;
    if (difference >= -HALF_TURN && difference <= HALF_TURN) return difference;
    Extended reduced = std::fmod(difference, Extended{FULL_TURN_DEGREES});
    if (reduced > HALF_TURN) reduced -= FULL_TURN_DEGREES;
    if (reduced < -HALF_TURN) reduced += FULL_TURN_DEGREES;
    return reduced;
}

// A satellite west of the site (a negative difference) stands beyond south:
// its azimuth is the full turn less the one found from the cosine.
float west_rule_step(ArithmeticState& arith, const Site& site, float position_w,
                     float true_azimuth) {
    float result = true_azimuth;
    if (short_way_difference(site, position_w) < 0) {
        result = store_single(FULL_TURN_DEGREES - Extended{true_azimuth});
    }
    statement_end_check(arith, PLACE_LOOK_WEST_RULE);
    return result;
}

float magnetic_azimuth_step(ArithmeticState& arith, const Site& site, float true_azimuth) {
    const float result = store_single(Extended{true_azimuth} - site.declination_deg);
    statement_end_check(arith, PLACE_LOOK_MAGNETIC_AZIMUTH);
    return result;
}

}  // namespace

LookAngles compute_look_angles(ArithmeticState& arith, const Site& site, float position_w) {
    LookAngles a;
    a.central_cos = central_cos_step(arith, site, position_w);
    a.central_angle = central_angle_step(arith, a.central_cos);
    a.azimuth_cos = azimuth_cos_step(arith, site, a);
    a.elevation_deg = elevation_step(arith, a);
    a.true_azimuth_deg = true_azimuth_step(arith, a.azimuth_cos);
    a.true_azimuth_deg = west_rule_step(arith, site, position_w, a.true_azimuth_deg);
    a.magnetic_azimuth_deg = magnetic_azimuth_step(arith, site, a.true_azimuth_deg);
    return a;
}

bool is_visible(const LookAngles& angles) { return !(MIN_ELEVATION_DEG > angles.elevation_deg); }

}  // namespace veldaro
