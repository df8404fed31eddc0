#include "aim/geometry/dish_mount.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "aim/geometry/wgs84_pointing.hpp"

namespace veldaro::aim {

namespace {

constexpr double DEG = std::numbers::pi / 180;
// The earth's equatorial radius over the orbit's: the earth as the sphere
// the polar-mount formulas take.
constexpr double EARTH_OVER_ORBIT = 6'378'137.0 / GEOSTATIONARY_RADIUS_M;

}  // namespace

OffsetDishFace offset_dish_face(double elevation_deg, double dish_offset_deg) {
    if (!(dish_offset_deg >= 0 && dish_offset_deg <= MAX_DISH_OFFSET_DEG)) {
        throw std::domain_error("a dish offset is 0 to 45 degrees");
    }
    const double tilt = elevation_deg - dish_offset_deg;
    // The face's angle from the horizontal is its normal's from the vertical.
    const double from_horizontal = std::fabs(90 - std::fabs(tilt));
    return {tilt, tilt < 0 ? -from_horizontal : from_horizontal};
}

PolarMount polar_mount(double latitude_deg) {
    const double lat = latitude_deg * DEG;
    const double offset =
        std::atan(EARTH_OVER_ORBIT * std::sin(std::fabs(lat)) / (1 - EARTH_OVER_ORBIT * std::cos(lat))) / DEG;
    return {std::fabs(latitude_deg), offset, 90 - std::fabs(latitude_deg) - offset};
}

double motor_angle_deg(double latitude_deg, double site_east_deg, double satellite_east_deg) {
    const double dl = (site_east_deg - satellite_east_deg) * DEG;
    return std::atan2(std::sin(dl), std::cos(dl) - EARTH_OVER_ORBIT * std::cos(latitude_deg * DEG)) / DEG;
}

}  // namespace veldaro::aim
