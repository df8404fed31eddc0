#include "aim/geometry/dish_mount.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace veldaro::aim {
namespace {

// Worked values of the polar-mount formulas, computed on their own by
// tests/aim/data/installer_reference.py (four decimals; tests/aim/output/display_words_test.cpp
// says them in words).
// Berlin, Munich and Sydney are also the values installers quote; Suva's
// satellite lies across the 180th meridian, east of the site.
struct MotorCase {
    const char* what;
    double latitude, longitude, satellite_east;
    double motor_deg;
};

const MotorCase MOTOR[] = {
    {"Berlin, 19.2 E", 52.5, 13.4, 19.2, -6.3869},
    {"Berlin, 0.8 W", 52.5, 13.4, -0.8, 15.6209},
    {"Berlin, 28.2 E", 52.5, 13.4, 28.2, -16.2792},
    {"Munich, 30 W", 48.1, 11.6, -30, 45.7497},
    {"Sydney, 140 E", -33.9, 151.2, 140, 12.7931},
    {"Sydney, on its meridian", -33.9, 151.2, 151.2, 0},
    {"Suva, 170 W", -18.1, 178.4, -170, -13.5274},
};

TEST(DishMount, MotorAnglesMatchTheIndependentComputation) {
    for (const MotorCase& c : MOTOR) {
        SCOPED_TRACE(c.what);
        const double h = motor_angle_deg(c.latitude, c.longitude, c.satellite_east);
        EXPECT_NEAR(h, c.motor_deg, 5e-5);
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

// An angle finder laid on the face, worked out from the face's own vectors by
// installer_reference.py (angle_finder): its plane's angle from the
// horizontal and the way its top leans. Albuquerque to 101 W stands 48.838
// up (tests/aim/geometry/wgs84_pointing_test.cpp), Oslo to 0.8 W 21.350; a low
// satellite at 10.6 with a 22.3 dish leans forward 11.7 from vertical.
TEST(DishMount, AnAngleFinderOnTheFaceReadsFromTheHorizontalWithItsSide) {
    struct Case {
        double elevation, offset;
        double tilt, reading;  // signed: positive back, negative forward
    };
    const Case cases[] = {
        {48.838, 22.6, 26.238, 63.762},
        {21.350, 26, -4.650, -85.350},
        {10.6, 22.3, -11.7, -78.300},
        {30.0, 22.3, 7.7, 82.300},
        {85.0, 0, 85, 5.000},
        {22.3, 22.3, 0, 90.000},  // upright: neither way
        {90, 0, 90, 0},           // level: neither way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        const OffsetDishFace f = offset_dish_face(c.elevation, c.offset);
        EXPECT_NEAR(f.face_tilt_deg, c.tilt, 1e-9);
        EXPECT_NEAR(f.inclinometer_deg, c.reading, 1e-9);
    }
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
