#include "aim/geometry/skew.hpp"

#include <string>

#include <gtest/gtest.h>

#include "aim/geometry/wgs84_pointing.hpp"

namespace veldaro::aim {
namespace {

// The skew seen from behind the dish, from tests/aim/data/installer_reference.py
// (the turn from the vertical to the earth's axis across the line of sight,
// worked out there on its own): a satellite east and one west of a northern
// and of a southern site. Facing the dish, the same turn is the other way
// (tests/aim/output/display_words_test.cpp says these skews in words).
struct ViewCase {
    const char* what;
    double latitude, longitude, height_m, satellite_east;
    double behind_deg;
};

const ViewCase VIEWS[] = {
    {"Albuquerque, 60 W (east)", 35.0833, -106.6167, 1600, -60, -46.257},
    {"Albuquerque, 139 W (west)", 35.0833, -106.6167, 1600, -139, 37.548},
    {"Sydney, 156 E (east)", -33.9, 151.2, 0, 156, 7.137},
    {"Sydney, 140 E (west)", -33.9, 151.2, 0, 140, -16.210},
};

TEST(Skew, EachViewHasItsSign) {
    for (const ViewCase& c : VIEWS) {
        SCOPED_TRACE(c.what);
        const double geometric =
            wgs84_pointing(wgs84_site(c.latitude, c.longitude, c.height_m), FixedSlot{c.satellite_east}).skew_deg;
        const double behind = skew_in_view(geometric, SkewView::behind);
        const double front = skew_in_view(geometric, SkewView::front);
        EXPECT_NEAR(behind, c.behind_deg, 0.001);
        EXPECT_NEAR(front, -c.behind_deg, 0.001);
    }
}

// A skew of a quarter turn is the same setting either way round, and stays
// 90 (not -90) in the other view; the views' names are the words the csv
// and json write.
TEST(Skew, EdgesOfTheRange) {
    EXPECT_EQ(skew_in_view(90, SkewView::front), 90);
    EXPECT_EQ(skew_in_view(90, SkewView::behind), 90);
    EXPECT_EQ(skew_view_name(SkewView::behind), "behind");
    EXPECT_EQ(skew_view_name(SkewView::front), "front");
}

// The LNB setting is the geometric skew plus the satellite's offset, brought
// back into above -90 up to 90 by half turns (a polarisation is a line).
TEST(Skew, LnbSettingAddsTheOffsetAndStaysAboveMinus90UpTo90) {
    struct Case {
        double skew, offset, lnb;
    };
    const Case cases[] = {
        {-20.85, -7, -27.85}, {20.85, 7, 27.85}, {0, 0, 0},      {85, 7, -88},  {-85, -7, 88},
        {83, 7, 90},          {-83, -7, 90},     {10, -100, 90}, {60, 60, -60}, {-89.5, -0.5, 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(lnb_skew(c.skew, c.offset), c.lnb, 1e-12) << c.skew << " + " << c.offset;
    }
}

TEST(Skew, PolarisationAngleTakesAnyAngleIntoAboveMinus90UpTo90) {
    const std::pair<double, double> cases[] = {{90, 90}, {-90, 90}, {270, 90}, {91, -89}, {-91, 89}, {540.5, 0.5}, {-180, 0}};
    for (const auto& [in, out] : cases) EXPECT_NEAR(polarisation_angle(in), out, 1e-12) << in;
}

}  // namespace
}  // namespace veldaro::aim
