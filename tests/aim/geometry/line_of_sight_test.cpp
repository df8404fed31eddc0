// The far end of a line of sight: its place against GeodSolve (GeographicLib's
// own command-line solver, run as a real process) and its rise against the
// trigonometry and a straight line in space.
#include "aim/geometry/line_of_sight.hpp"

#include <gtest/gtest.h>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/LocalCartesian.hpp>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/real_tool.hpp"

namespace veldaro::aim {
namespace {

constexpr double METRES_PER_DEGREE = 111'320;  // of latitude, near enough to weigh a centimetre

struct Sight {
    const char* what;
    double latitude, longitude, azimuth, length;
};

const Sight SIGHTS[] = {
    {"north from Greenwich", 51.4778, -0.0015, 0, 200},
    {"south from Madrid", 40.4168, -3.7038, 180, 200},
    {"east across the antimeridian from Fiji", -16.5, 179.9995, 90, 200},
    {"west across the antimeridian", 52.0, -179.999, 270, 500},
    {"over the north pole", 89.9995, 20, 0, 200},
    {"near the south pole", -89.999, -45, 135, 1000},
    {"south-east towards a satellite from Sydney", -33.8568, 151.2153, 8.57, 200},
    {"south-west from Quito", -0.22985, -78.52495, 227.8, 1500},
};

// GeodSolve's direct problem for every sight, one "lat lon azi s" line each.
std::vector<std::pair<double, double>> geodsolve_ends() {
    std::ostringstream input;
    input.precision(17);
    for (const Sight& s : SIGHTS)
        input << s.latitude << ' ' << s.longitude << ' ' << s.azimuth << ' ' << s.length << '\n';
    const veldaro::testing::ProgramRun run = veldaro::testing::run_tool_ok(
        "GeodSolve", "geographiclib-tools", {"-p", "9"}, "/", input.str());
    std::vector<std::pair<double, double>> ends;
    std::istringstream out(run.out);
    for (double latitude = 0, longitude = 0, azimuth = 0;
         out >> latitude >> longitude >> azimuth;) {
        ends.emplace_back(latitude, longitude);
    }
    return ends;
}

TEST(LineOfSight, TheFarEndIsWithinACentimetreOfGeodSolve) {
    const auto ends = geodsolve_ends();
    ASSERT_EQ(ends.size(), std::size(SIGHTS));
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const Sight& s = SIGHTS[i];
        SCOPED_TRACE(s.what);
        const SightEnd end = sight_end(s.latitude, s.longitude, 0, s.azimuth, 20, s.length);
        const double north_m = (end.latitude_deg - ends[i].first) * METRES_PER_DEGREE;
        const double east_m = std::remainder(end.longitude_deg - ends[i].second, 360) *
                              METRES_PER_DEGREE * std::cos(ends[i].first * std::numbers::pi / 180);
        EXPECT_LT(std::hypot(north_m, east_m), 0.01);
        EXPECT_GE(end.longitude_deg, -180);
        EXPECT_LE(end.longitude_deg, 180);
    }
}

// 200 m at 45 degrees rises 200 m; tan 30 = 1/sqrt 3; tan 60 = sqrt 3.
TEST(LineOfSight, RisesTheLengthTimesTheTangentOfTheElevation) {
    struct Case {
        double elevation, length, rise;
    };
    const Case cases[] = {{0, 200, 0},
                          {45, 200, 200},
                          {30, 200, 200 / std::numbers::sqrt3},
                          {60, 150, 150 * std::numbers::sqrt3},
                          {-30, 300, -300 / std::numbers::sqrt3},
                          {45, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.elevation << " degrees for " << c.length << " m");
        const SightEnd end = sight_end(35.0833, -106.6167, 1600, 170.3, c.elevation, c.length);
        EXPECT_NEAR(end.rise_m, c.rise, 1e-9);
        EXPECT_NEAR(end.height_m, 1600 + c.rise, 1e-9);
    }
    EXPECT_DOUBLE_EQ(sight_end(35.0833, -106.6167, 1600, 170.3, 45).rise_m,
                     sight_end(35.0833, -106.6167, 1600, 170.3, 45, 200).rise_m);
}

// A straight line in space from the site, worked out in the site's own
// east-north-up frame (GeographicLib's LocalCartesian): where its foot lies
// a ground length s from the site, the line stands higher than the level
// model puts it by the amount the header states.
TEST(LineOfSight, TheLevelModelIsAsCloseToAStraightLineAsItsContractSays) {
    const double R = 6'371'000;
    const auto& earth = GeographicLib::Geodesic::WGS84();
    for (const double site_height : {0.0, 1000.0}) {
        for (const double elevation : {0.0, 30.0, 60.0, 80.0}) {
            SCOPED_TRACE(::testing::Message()
                         << elevation << " degrees from " << site_height << " m");
            const double latitude = 51.4778, longitude = -0.0015, azimuth = 145.5, across = 200;
            const GeographicLib::LocalCartesian frame(latitude, longitude, site_height);
            const double a = azimuth * std::numbers::pi / 180,
                         up = across * std::tan(elevation * std::numbers::pi / 180);
            double lat = 0, lon = 0, height = 0, s = 0;
            frame.Reverse(across * std::sin(a), across * std::cos(a), up, lat, lon, height);
            earth.Inverse(latitude, longitude, lat, lon, s);
            const SightEnd end = sight_end(latitude, longitude, site_height, azimuth, elevation, s);
            const double bound = end.rise_m * (site_height + end.rise_m) / R + s * s / (2 * R);
            const double higher = height - end.height_m;
            EXPECT_GT(higher, 0);
            EXPECT_NEAR(higher, bound, 0.1 * bound + 0.001);
        }
    }
}

TEST(LineOfSight, RefusesValuesOutOfTheirRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double latitude, longitude, height, azimuth, elevation, length;
    };
    const Case cases[] = {
        {"latitude above 90", 90.5, 0, 0, 0, 10, 200},
        {"latitude not a number", nan, 0, 0, 0, 10, 200},
        {"longitude infinite", 0, inf, 0, 0, 10, 200},
        {"height not a number", 0, 0, nan, 0, 10, 200},
        {"azimuth infinite", 0, 0, 0, -inf, 10, 200},
        {"straight up", 0, 0, 0, 0, 90, 200},
        {"straight down", 0, 0, 0, 0, -90, 200},
        {"elevation not a number", 0, 0, 0, 0, nan, 200},
        {"negative length", 0, 0, 0, 0, 10, -1},
        {"infinite length", 0, 0, 0, 0, 10, inf},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(sight_end(c.latitude, c.longitude, c.height, c.azimuth, c.elevation, c.length),
                     std::invalid_argument)
            << c.what;
    }
}

}  // namespace
}  // namespace veldaro::aim
