#include "aim/input/skyline_file.hpp"

#include <string>

#include <gtest/gtest.h>

#include "aim/core/errors.hpp"
#include "support/expect_error.hpp"
#include "support/file_fixtures.hpp"

namespace veldaro::aim {
namespace {

using veldaro::testing::message_thrown;

struct Look {
    double azimuth, expected_elevation;
};

void expect_elevations(const Skyline& skyline, std::initializer_list<Look> looks) {
    for (const Look& l : looks) EXPECT_NEAR(skyline_elevation(skyline, l.azimuth), l.expected_elevation, 1e-9) << l.azimuth;
}

// The values between points are worked by hand: a straight line in azimuth.
TEST(Skyline, JoinsItsPointsRoundTheCircleAcrossNorth) {
    const Skyline s = parse_skyline("# trees to the north\n180,5\n350,20\n\n10,40\n", "sky.txt");
    expect_elevations(s, {{350, 20}, {355, 25}, {0, 30}, {360, 30}, {5, 35}, {10, 40},
                          {95, 40 + 85.0 / 170 * -35}, {180, 5}, {265, 5 + 85.0 / 170 * 15}, {-5, 25}, {725, 35}});
}

TEST(Skyline, FlatSkylinesAreFlatEverywhere) {
    for (const double level : {0.0, 89.0}) {
        const Skyline s = parse_skyline("0," + std::to_string(level) + "\n180," + std::to_string(level) + "\n", "flat");
        expect_elevations(s, {{0, level}, {45, level}, {180, level}, {270, level}, {359.9, level}});
    }
}

// A wall's edge is two readings at one azimuth, in the order walked round:
// up at 90 (the wall holds there), down at 270.
TEST(Skyline, ReadingsAtOneAzimuthMakeAStep) {
    const Skyline s = parse_skyline("90,0\n90,40\n180,40\n270,40\n270,0\n", "wall");
    expect_elevations(s, {{45, 0}, {89.999, 0}, {90, 40}, {135, 40}, {270, 40}, {300, 0}});
}

// The same step at north is met at 0, at 360 and from a hair west of north,
// where 360 - 1e-20 is 360 in doubles.
TEST(Skyline, AStepAtNorthIsTheSameFromEitherSide) {
    const Skyline s = parse_skyline("0,0\n0,40\n180,40\n", "north wall");
    expect_elevations(s, {{0, 40}, {360, 40}, {-1e-20, 40}, {720, 40}, {359.999, 40 * 0.001 / 180}});
}

TEST(Skyline, CarriageReturnsBlanksAByteOrderMarkAndAFullCircleAzimuthAreAccepted) {
    const Skyline s = parse_skyline("\xEF\xBB\xBF  360 , 10\r\n\t# comment\r\n180,30\r\n", "crlf");
    expect_elevations(s, {{0, 10}, {90, 20}, {180, 30}, {270, 20}});
}

// True azimuth = magnetic azimuth + declination (east positive).
TEST(Skyline, CompassReadingsAreTurnedByTheDeclination) {
    const Skyline magnetic = parse_skyline("350,20\n10,40\n100,40\n", "compass");
    const Skyline east = turned_by(magnetic, 10);
    expect_elevations(east, {{0, 20}, {10, 30}, {20, 40}, {110, 40}});
    const Skyline west = turned_by(magnetic, -15);
    expect_elevations(west, {{335, 20}, {345, 30}, {355, 40}, {85, 40}});
}

struct BadText {
    const char* text;
    const char* message;
};

TEST(Skyline, ABadLineIsReportedWithItsFileAndLine) {
    const BadText cases[] = {
        {"# c\n10,5\n\n20 5\n", "sky.txt:4: expected 'azimuth,elevation' in degrees, found '20 5'"},
        {"10,5\nnorth,5\n", "sky.txt:2: expected 'azimuth,elevation' in degrees, found 'north,5'"},
        {"10,\n20,5\n", "sky.txt:1: expected 'azimuth,elevation' in degrees, found '10,'"},
        {"10,5\n20,5,7\n", "sky.txt:2: expected 'azimuth,elevation' in degrees, found '20,5,7'"},
        {"10,5\n20,5 # hill\n", "sky.txt:2: expected 'azimuth,elevation' in degrees, found '20,5 # hill'"},
        {"10,5\n400,5\n", "sky.txt:2: azimuth 400 is outside 0 to 360"},
        {"-1,5\n10,5\n", "sky.txt:1: azimuth -1 is outside 0 to 360"},
        {"10,5\n20,95\n", "sky.txt:2: elevation 95 is outside -90 to 90"},
        {"10,5\n20,nan\n", "sky.txt:2: expected 'azimuth,elevation' in degrees, found '20,nan'"},
        {"10,5\n", "sky.txt: a skyline needs at least two 'azimuth,elevation' points, found 1"},
        {"# nothing yet\n\n", "sky.txt: a skyline needs at least two 'azimuth,elevation' points, found 0"},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string thrown = message_thrown<DataError>([&] {
            parse_skyline(c.text, "sky.txt");
        });
        EXPECT_EQ(thrown, c.message);
    }
}

TEST(Skyline, IsReadFromAFileOrTheMissingFileIsNamed) {
    testing::TempDirectory dir;
    const std::string path = (dir.path() / "roof.csv").string();
    testing::write_file(path, "# measured 2026-07-01\n200,12\n100,2\n");
    expect_elevations(read_skyline_file(path), {{150, 7}});
    const std::string thrown = message_thrown<DataError>([&] {
        read_skyline_file((dir.path() / "missing.csv").string());
    });
    EXPECT_EQ(thrown, (dir.path() / "missing.csv").string() + ": cannot open: No such file or directory");
}

}  // namespace
}  // namespace veldaro::aim
