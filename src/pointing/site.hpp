// The dish site as entered, the program's value of pi, and the angle
// conversions that the site entry and the pointing computation share. It
// sits with the pointing, below the dialogue that fills it in.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace veldaro {

// An angle as typed: degrees, minutes and seconds, each stored as a single
// and each keeping its own sign.
struct Dms {
    float deg = 0;
    float min = 0;
    float sec = 0;
};

// One per run, never changed after entry. Latitude is north positive,
// longitude is degrees west; the entered parts are kept for the report.
struct Site {
    std::string name;
    Dms latitude;
    Dms longitude;
    float latitude_rad = 0;
    float longitude_deg = 0;
    float declination_deg = 0;
};

// The program's pi: the double 3.1415926 rounded to single, one unit in the
// last place below the single nearest to pi. Every conversion uses it.
static_assert(std::bit_cast<std::uint64_t>(3.1415926) == 0x400921FB4D12D84Au);
inline constexpr float PI_SINGLE = static_cast<float>(3.1415926);
inline constexpr float HALF_PI_SINGLE = PI_SINGLE / 2;
static_assert(std::bit_cast<std::uint32_t>(PI_SINGLE) == 0x40490FDAu);
static_assert(std::bit_cast<std::uint32_t>(HALF_PI_SINGLE) == 0x3FC90FDAu);

// Each part keeps its own sign: (-35, 5, 0) is -34.9166..., not -35.0833...
// An overflow at the result's store is left raised for the caller's
// statement end; none of the three can divide by zero.
float dms_to_degrees(const Dms& angle);
float degrees_to_radians(float x);
float radians_to_degrees(float x);

}  // namespace veldaro
