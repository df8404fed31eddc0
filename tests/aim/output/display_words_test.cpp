#include "aim/output/display_words.hpp"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace veldaro::aim {
namespace {

using Words = std::pair<double, const char*>;

// The skews seen from behind and from the front of tests/aim/data/installer_reference.py
// (the cases of tests/aim/geometry/skew_test.cpp): clockwise positive, one decimal.
TEST(DisplayWords, SkewsOfBothViewsSayTheirWay) {
    const Words cases[] = {
        {-46.257, "46.3 acw"}, {46.257, "46.3 cw"}, {37.548, "37.5 cw"},   {-37.548, "37.5 acw"},
        {7.137, "7.1 cw"},     {-7.137, "7.1 acw"}, {-16.210, "16.2 acw"}, {16.210, "16.2 cw"},
    };
    for (const auto& [skew, words] : cases) EXPECT_EQ(skew_words(skew), words) << skew;
}

// No turn has no word, whichever side of zero it rounds from.
TEST(DisplayWords, ASkewThatRoundsToZeroHasNoWay) {
    EXPECT_EQ(skew_words(0), "0.0");
    EXPECT_EQ(skew_words(-0.04), "0.0");
    EXPECT_EQ(skew_words(0.06), "0.1 cw");
    EXPECT_EQ(skew_words(-20.84), "20.8 acw");
}

// 90 cw and 90 acw are one LNB position: near it the words say that the two
// ways meet, from 89.0 as shown on (89.4 cw is the setting 90.6 acw is).
TEST(DisplayWords, SkewsNearAQuarterTurnSayTheWaysMeet) {
    const Words cases[] = {
        {89.4, "89.4 cw, ~90"}, {-89.4, "89.4 acw, ~90"}, {-88.2, "88.2 acw"},      {88.94, "88.9 cw"},
        {-88.96, "89.0 acw, ~90"}, {90, "90.0 cw, ~90"},  {-89.96, "90.0 acw, ~90"}, {45, "45.0 cw"},
    };
    for (const auto& [skew, words] : cases) EXPECT_EQ(skew_words(skew), words) << skew;
}

// The motor angles of installer_reference.py (those of
// tests/aim/geometry/dish_mount_test.cpp), positive west, to two decimals:
// the letter names where the dish points.
TEST(DisplayWords, MotorAnglesNameTheSideOfTheMeridian) {
    const Words cases[] = {
        {-6.3869, "6.39 E"},  {15.6209, "15.62 W"}, {-16.2792, "16.28 E"}, {45.7497, "45.75 W"},
        {12.7931, "12.79 W"}, {0, "0.00"},          {-13.5274, "13.53 E"},
    };
    for (const auto& [angle, words] : cases) EXPECT_EQ(motor_angle_words(angle, 2), words) << angle;
}

// An offset dish's face and an angle finder laid on it, from
// installer_reference.py (angle_finder; the cases of dish_mount_test.cpp):
// positive leans back, negative forward; upright or level leans neither way.
TEST(DisplayWords, AFaceAndAnAngleFinderSayWhichWayTheyLean) {
    const Words tilts[] = {{26.238, "26.24 back"}, {-4.650, "4.65 forward"}, {-11.7, "11.70 forward"},
                           {7.7, "7.70 back"},     {85, "85.00 back"},       {0, "0.00"},
                           {90, "90.00 back"}};
    for (const auto& [tilt, words] : tilts) EXPECT_EQ(face_tilt_words(tilt, 2), words) << tilt;
    const Words readings[] = {{63.762, "63.76 back"}, {-85.350, "85.35 forward"}, {-78.300, "78.30 forward"},
                              {82.300, "82.30 back"}, {5.000, "5.00 back"},        {90.000, "90.00"},
                              {0, "0.00"}};
    for (const auto& [reading, words] : readings) EXPECT_EQ(inclinometer_words(reading, 2), words) << reading;
    EXPECT_EQ(inclinometer_words(-89.97, 1), "90.0");  // upright to the digit shown
}

}  // namespace
}  // namespace veldaro::aim
