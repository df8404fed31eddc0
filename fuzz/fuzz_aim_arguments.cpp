// veldaro-aim's readers of single values on arbitrary text: the first byte
// chooses the reader (the site, one angle, a height, a satellite, a date),
// the rest is the text. A value accepted is in range; anything else is a
// ParseError, never another exception.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "aim/core/errors.hpp"
#include "aim/geometry/satellite.hpp"
#include "aim/input/coordinates.hpp"
#include "aim/input/model_date.hpp"
#include "aim/input/satellite_choice.hpp"
#include "fuzz_check.hpp"
#include "site_ranges.hpp"

namespace {

using veldaro::fuzzing::require;
namespace aim = veldaro::aim;

// The years a calendar date can name, four digits.
constexpr double LAST_CALENDAR_YEAR_END = 10000;

void read_one(std::uint8_t which, std::string_view text) {
    switch (which % 5) {
    case 0:
        veldaro::fuzzing::require_site_in_range(aim::parse_site_position(text), 0);
        break;
    case 1:
        veldaro::fuzzing::require_angle_in_range(aim::parse_angle(text, aim::Axis::Latitude), 90);
        break;
    case 2: {
        const double height = aim::parse_height(text);
        require(height >= aim::MIN_HEIGHT_M && height <= aim::MAX_HEIGHT_M, "a height is within its limits");
        break;
    }
    case 3: {
        const aim::Satellite s = aim::parse_satellite_argument(text);
        require(std::fabs(s.position_w) <= 180, "a satellite's longitude is at most 180 degrees");
        require(!s.name.empty(), "a satellite given has a name");
        break;
    }
    default: {
        const double year = aim::parse_model_date(text);
        require(std::isfinite(year) && year >= 0, "a date is a finite year, not before year 0");
        if (text.size() == 10 && text[4] == '-') require(year < LAST_CALENDAR_YEAR_END, "a calendar date's year");
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        read_one(data[0], text);
    } catch (const aim::ParseError&) {
    }
    return 0;
}
