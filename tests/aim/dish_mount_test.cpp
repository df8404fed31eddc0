#include "aim/geometry/dish_mount.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "aim/geometry/wgs84_pointing.hpp"

namespace veldaro::aim {
namespace {

// Worked values of the polar-mount formulas, computed on their own by
// tests/aim/data/installer_reference.py (four decimals), and the words to two.
// Berlin, Munich and Sydney are also the values installers quote; Suva's
// satellite lies across the 180th meridian, east of the site.
struct MotorCase {
    const char* what;
    double latitude, longitude, satellite_east;
    double motor_deg;
    const char* words;
};

const MotorCase MOTOR[] = {
    {"Berlin, 19.2 E", 52.5, 13.4, 19.2, -6.3869, "6.39 E"},
    {"Berlin, 0.8 W", 52.5, 13.4, -0.8, 15.6209, "15.62 W"},
    {"Berlin, 28.2 E", 52.5, 13.4, 28.2, -16.2792, "16.28 E"},
    {"Munich, 30 W", 48.1, 11.6, -30, 45.7497, "45.75 W"},
    {"Sydney, 140 E", -33.9, 151.2, 140, 12.7931, "12.79 W"},
    {"Sydney, on its meridian", -33.9, 151.2, 151.2, 0, "0.00"},
    {"Suva, 170 W", -18.1, 178.4, -170, -13.5274, "13.53 E"},
};

TEST(DishMount, MotorAnglesMatchTheIndependentComputation) {
    for (const MotorCase& c : MOTOR) {
        SCOPED_TRACE(c.what);
        const double h = motor_angle_deg(c.latitude, c.longitude, c.satellite_east);
        EXPECT_NEAR(h, c.motor_deg, 5e-5);
        EXPECT_EQ(motor_angle_words(h, 2), c.words);
    }
}

// The same satellite seen from the same distance north and south of the
// equator is on the same side of the meridian: the letter names where the
// dish points, whichever way the rotor turns.
TEST(DishMount, MotorAngleIsTheSameNorthAndSouth) {
    EXPECT_DOUBLE_EQ(motor_angle_deg(40, 10, 30), motor_angle_deg(-40, 10, 30));
    EXPECT_LT(motor_angle_deg(-40, 10, 30), 0);
}

TEST(DishMount, PolarMountMatchesTheIndependentComputation) {
    struct Case {
        double latitude, declination_offset, arc_top;
    };
    const Case cases[] = {{52.5, 7.5298, 29.9702}, {48.1, 7.1388, 34.7612}, {-33.9, 5.5110, 50.5890}, {0, 0, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        const PolarMount m = polar_mount(c.latitude);
        EXPECT_DOUBLE_EQ(m.polar_elevation_deg, std::fabs(c.latitude));
        EXPECT_NEAR(m.declination_offset_deg, c.declination_offset, 5e-5);
        EXPECT_NEAR(m.arc_top_elevation_deg, c.arc_top, 5e-5);
    }
}

// Albuquerque to 101 W, elevation 48.838 (tests/aim/wgs84_pointing_test.cpp),
// a dish of offset 22.6: 48.838 - 22.6 = 26.238 back, 90 - 26.238 = 63.762.
TEST(DishMount, OffsetDishFaceTiltsBack) {
    const OffsetDishFace f = offset_dish_face(48.838, 22.6);
    EXPECT_NEAR(f.face_tilt_deg, 26.238, 1e-9);
    EXPECT_NEAR(f.inclinometer_deg, 63.762, 1e-9);
    EXPECT_EQ(face_tilt_words(f.face_tilt_deg, 2), "26.24 back");
}

// Oslo to 0.8 W stands about 22 degrees up: a dish of offset 26 has its
// face tilted forward, past the vertical.
TEST(DishMount, OffsetDishFaceTiltsForwardBelowItsOffset) {
    const double elevation = wgs84_pointing(wgs84_site(59.91, 10.75, 0), -0.8).elevation_deg;
    const OffsetDishFace f = offset_dish_face(elevation, 26);
    EXPECT_NEAR(f.face_tilt_deg, elevation - 26, 1e-12);
    EXPECT_LT(f.face_tilt_deg, 0);
    EXPECT_GT(f.inclinometer_deg, 90);
    EXPECT_EQ(face_tilt_words(-3.104, 2), "3.10 forward");
    const std::string words = face_tilt_words(f.face_tilt_deg, 1);
    EXPECT_EQ(words.substr(words.find(' ')), " forward");
}

TEST(DishMount, OffsetsOutsideZeroTo45AreRefused) {
    EXPECT_NO_THROW(offset_dish_face(30, 0));
    EXPECT_NO_THROW(offset_dish_face(30, 45));
    for (const double bad : {-0.1, 45.1, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(offset_dish_face(30, bad), std::domain_error) << bad;
    }
}

}  // namespace
}  // namespace veldaro::aim
