/*
 * Checks that a longitude typed with W or E becomes a west-positive position, and that
 * east_longitude turns such a position into east-positive degrees. Text that does not fit throws
 * ParseError, and its message must show both accepted forms.
 */
#include "aim/geometry/satellite.hpp"
#include "aim/input/satellite_choice.hpp"

#include <gtest/gtest.h>

#include <string>

#include "aim/core/errors.hpp"
#include "support/expect_error.hpp"

namespace veldaro::aim {
namespace {

using veldaro::testing::message_thrown;

TEST(SatelliteArgument, TakesALongitudeWithItsLetter) {
    const std::pair<const char*, double> cases[] = {
        {"101W", 101}, {"19.2E", -19.2}, {"101w", 101}, {"19.2e", -19.2}, {"0E", 0}, {"180W", 180}, {"61.5 W", 61.5},
    };
    for (const auto& [text, position_w] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(parse_satellite_argument(text).position_w, position_w);
    }
    EXPECT_EQ(parse_satellite_argument("19.2e").name, "19.2E");
}

TEST(SatelliteArgument, ABareNumberIsRefusedShowingBothForms) {
    for (const char* text : {"101", "-101", "19.2", "W", "", "101X", "1e2W", "-19.2E", "181E", "nanW"}) {
        SCOPED_TRACE(text);
        const std::string message = message_thrown<ParseError>([&] { parse_satellite_argument(text); });
        EXPECT_NE(message.find("101W (west)"), std::string::npos) << message;
        EXPECT_NE(message.find("19.2E (east)"), std::string::npos) << message;
    }
}

TEST(SatelliteLongitude, EastPositiveWithinHalfATurn) {
    // A position of 190 west is -190 east, and adding 360 gives 170. The half turn comes out as
    // 180, not -180, so one meridian has one value.
    const std::pair<double, double> cases[] = {{101, -101}, {-19.2, 19.2}, {190, 170}, {-190, -170}, {180, 180}, {0, 0}};
    for (const auto& [position_w, east] : cases) {
        EXPECT_DOUBLE_EQ(east_longitude(Satellite{"", position_w, {}}), east) << position_w;
    }
}

}  // namespace
}  // namespace veldaro::aim
