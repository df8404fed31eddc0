// The ranges an accepted site holds to, checked by the fuzz targets of the
// readers that make sites (the sites csv and the --site argument).
#pragma once

#include <cmath>

#include "aim/geometry/position.hpp"
#include "fuzz_check.hpp"

namespace veldaro::fuzzing {

inline void require_angle_in_range(const aim::Angle& a, double limit) {
    require(std::isfinite(a.degrees) && std::fabs(a.degrees) <= limit, "an angle is within its limit");
    require(a.minutes >= 0 && a.minutes < 60 && a.seconds >= 0 && a.seconds < 60,
            "minutes and seconds are below 60");
    require(a.whole >= 0 && std::isfinite(a.whole), "the degrees as written are a finite size");
    require(a.degrees == 0 || (a.degrees < 0) == a.negative, "the sign is the hemisphere's");
}

inline void require_site_in_range(const aim::SitePosition& p, double height_m) {
    require_angle_in_range(p.latitude, 90);
    require_angle_in_range(p.longitude, 180);
    require(height_m >= aim::MIN_HEIGHT_M && height_m <= aim::MAX_HEIGHT_M, "the height is within its limits");
}

}  // namespace veldaro::fuzzing
