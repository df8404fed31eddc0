#include "aim/propagation/sidereal_time.hpp"

#include <cmath>
#include <numbers>

namespace veldaro::aim {

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

double turned(double angle) {
    angle = std::fmod(angle, two_pi);
    return angle < 0.0 ? angle + two_pi : angle;
}

}  // namespace

double greenwich_mean_sidereal_time(double jd_ut1) {
    const double tut1 = (jd_ut1 - 2451545.0) / 36525.0;
    // In seconds of time; 240 of them a degree.
    const double seconds = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                           (876600.0 * 3600.0 + 8640184.812866) * tut1 + 67310.54841;
    return turned(seconds * (std::numbers::pi / 180.0) / 240.0);
}

}  // namespace veldaro::aim
