#include "pointing/site.hpp"

#include <cstdint>

#include "textio/arithmetic.hpp"

namespace veldaro {

namespace {

// The constants enter the arithmetic exactly: 60 as a double, 3600 and 180
// as 16-bit integers.
constexpr double MINUTES_PER_DEGREE = 60.0;
constexpr std::int16_t SECONDS_PER_DEGREE = 3600;
constexpr std::int16_t HALF_TURN_DEGREES = 180;

}  // namespace

float dms_to_degrees(const Dms& angle) {
    const Extended q1 = Extended{angle.min} / MINUTES_PER_DEGREE;
    const Extended t = q1 + angle.deg;
    const Extended q2 = Extended{angle.sec} / SECONDS_PER_DEGREE;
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

}  // namespace veldaro
