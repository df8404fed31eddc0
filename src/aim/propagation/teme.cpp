#include "aim/propagation/teme.hpp"

#include <cmath>

#include "aim/propagation/sidereal_time.hpp"

namespace veldaro::aim {

EarthFixedState earth_fixed_of(const TemeState& teme, double jd_ut1) {
    const double gmst = greenwich_mean_sidereal_time(jd_ut1);
    const double c = std::cos(gmst);
    const double s = std::sin(gmst);
    const auto& r = teme.position_km;
    const auto& v = teme.velocity_km_s;
    EarthFixedState fixed;
    fixed.position_km = {c * r[0] + s * r[1], -s * r[0] + c * r[1], r[2]};
    // The earth's turning under the satellite: v - w x r, w along z.
    const double w = earth_rotation_rad_s;
    fixed.velocity_km_s = {c * v[0] + s * v[1] + w * fixed.position_km[1],
                           -s * v[0] + c * v[1] - w * fixed.position_km[0], v[2]};
    return fixed;
}

}  // namespace veldaro::aim
