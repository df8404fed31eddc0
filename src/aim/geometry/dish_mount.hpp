// What an installer sets on the mount rather than on the beam: the face of
// an offset dish, and the axes of a motorised polar mount. The polar mount
// follows the textbook modified-polar geometry on a spherical earth
// (radius the WGS84 equatorial 6378.137 km, the orbit 42164.17 km), the
// formulas installers' calculators and receivers use.
#pragma once

#include "aim/geometry/part.hpp"


namespace veldaro::aim {

inline constexpr double MAX_DISH_OFFSET_DEG = 45;

struct OffsetDishFace {
    double face_tilt_deg = 0;      // from vertical; positive: tilted back, negative: forward
    // An angle finder laid on the face: the face's angle from the horizontal,
    // 0 to 90, with the sign of the way it leans, as face_tilt_deg.
    double inclinometer_deg = 0;
    bool operator==(const OffsetDishFace&) const = default;
};

// An offset dish's beam leaves `dish_offset_deg` (0 to MAX_DISH_OFFSET_DEG)
// above the face's normal, so the face stands at the beam's elevation less
// the offset. `elevation_deg` -90 to 90. Exact to the rounding of one
// subtraction; throws std::domain_error for an offset outside 0 to 45.
OffsetDishFace offset_dish_face(double elevation_deg, double dish_offset_deg);

// The site's settings of a polar mount, in degrees.
struct PolarMount {
    double polar_elevation_deg = 0;     // the polar axis above the horizon toward the nearer pole: |latitude|
    double declination_offset_deg = 0;  // the dish tipped down from the axis's equator, 0 to 8.7
    double arc_top_elevation_deg = 0;   // the arc's highest elevation, 90 - |latitude| - the offset
};

// Geodetic latitude -90 to 90 (taken as geocentric on the sphere, as the
// formula does). Declination offset atan(k sin|lat| / (1 - k cos lat)),
// k = 6378.137 / 42164.17; to the rounding of double.
PolarMount polar_mount(double latitude_deg);

// The motor's turn from the meridian to a satellite, degrees -180 to 180,
// positive west (the dish points west of the meridian), the same in
// both hemispheres: atan2(sin dL, cos dL - k cos lat), dL = site longitude -
// satellite longitude (east positive, any finite values). Zero on the
// site's meridian. Meaningful only for a satellite the site can see.
double motor_angle_deg(double latitude_deg, double site_east_deg, double satellite_east_deg);

}  // namespace veldaro::aim
