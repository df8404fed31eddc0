#include "dialogue/site_entry.hpp"

#include <cstdint>

#include "textio/arithmetic.hpp"

namespace veldaro {

namespace {

// The constants enter the arithmetic as the original held them: 60 as a
// double, 3600 and 180 as 16-bit integers (all exact).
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

}  // namespace veldaro
