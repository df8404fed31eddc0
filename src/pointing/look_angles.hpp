// Where a dish at the site must point for one geostationary satellite.
#pragma once

#include <bit>
#include <cstdint>

#include "pointing/site.hpp"
#include "textio/arithmetic.hpp"
#include "textio/errors.hpp"

namespace veldaro {

// Every field is a stored single.
struct LookAngles {
    float central_cos = 0;           // cosine of site-to-subsatellite-point angle
    float central_angle = 0;         // radians, 0 to a half turn
    float azimuth_cos = 0;           // cosine of the true azimuth
    float elevation_deg = 0;
    float true_azimuth_deg = 0;      // 0 to 360, clockwise from true north
    float magnetic_azimuth_deg = 0;  // true azimuth less declination, not reduced
};

// Earth radius over geostationary orbit radius; enters the arithmetic as this
// double, never rounded to single.
inline constexpr double EARTH_RADIUS_RATIO = 0.1513;
static_assert(std::bit_cast<std::uint64_t>(EARTH_RADIUS_RATIO) == 0x3FC35DCC63F14120u);

inline constexpr std::int16_t MIN_ELEVATION_DEG = 10;

// Statement ends of the seven steps, in order.
inline constexpr Place PLACE_LOOK_CENTRAL_COS = 3001;
inline constexpr Place PLACE_LOOK_CENTRAL_ANGLE = 3002;
inline constexpr Place PLACE_LOOK_AZIMUTH_COS = 3003;
inline constexpr Place PLACE_LOOK_ELEVATION = 3004;
inline constexpr Place PLACE_LOOK_TRUE_AZIMUTH = 3005;
inline constexpr Place PLACE_LOOK_WEST_RULE = 3006;
inline constexpr Place PLACE_LOOK_MAGNETIC_AZIMUTH = 3007;

// `position_w` is the satellite's longitude in degrees west. An arithmetic
// fault raises its RunError at the end of the step where it happened.
LookAngles compute_look_angles(ArithmeticState& arith, const Site& site, float position_w);

// Visible unless the elevation is strictly below MIN_ELEVATION_DEG.
bool is_visible(const LookAngles& angles);

}  // namespace veldaro
