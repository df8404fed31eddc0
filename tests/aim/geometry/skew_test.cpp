#include "aim/geometry/skew.hpp"

#include <string>

#include <gtest/gtest.h>

#include "aim/geometry/wgs84_pointing.hpp"
#include "aim/output/turn_words.hpp"

namespace veldaro::aim {
namespace {

// The skew seen from behind the dish, from tests/aim/data/installer_reference.py
// (the turn from the vertical to the earth's axis across the line of sight,
// worked out there on its own): a satellite east and one west of a northern
// and of a southern site. Facing the dish, the same turn is the other way.
struct ViewCase {
    const char* what;
    double latitude, longitude, height_m, satellite_east;
    double behind_deg;
    const char *behind_words, *front_words;
};

const ViewCase VIEWS[] = {
    {"Albuquerque, 60 W (east)", 35.0833, -106.6167, 1600, -60, -46.257, "46.3 acw", "46.3 cw"},
    {"Albuquerque, 139 W (west)", 35.0833, -106.6167, 1600, -139, 37.548, "37.5 cw", "37.5 acw"},
    {"Sydney, 156 E (east)", -33.9, 151.2, 0, 156, 7.137, "7.1 cw", "7.1 acw"},
    {"Sydney, 140 E (west)", -33.9, 151.2, 0, 140, -16.210, "16.2 acw", "16.2 cw"},
};

TEST(Skew, EachViewHasItsSignAndWords) {
    for (const ViewCase& c : VIEWS) {
        SCOPED_TRACE(c.what);
        const double geometric =
            wgs84_pointing(wgs84_site(c.latitude, c.longitude, c.height_m), FixedSlot{c.satellite_east}).skew_deg;
        const double behind = skew_in_view(geometric, SkewView::behind);
        const double front = skew_in_view(geometric, SkewView::front);
        EXPECT_NEAR(behind, c.behind_deg, 0.001);
        EXPECT_NEAR(front, -c.behind_deg, 0.001);
        EXPECT_EQ(skew_words(behind), c.behind_words);
        EXPECT_EQ(skew_words(front), c.front_words);
    }
}

// A skew of a quarter turn is the same setting either way round, and stays
// 90 (not -90) in the other view; no turn has no word; the views' names are
// the words the csv and json write.
TEST(Skew, EdgesOfTheRangeAndNoTurn) {
    EXPECT_EQ(skew_in_view(90, SkewView::front), 90);
    EXPECT_EQ(skew_in_view(90, SkewView::behind), 90);
    EXPECT_EQ(skew_words(0), "0.0");
    EXPECT_EQ(skew_words(-0.04), "0.0");
    EXPECT_EQ(skew_words(0.06), "0.1 cw");
    EXPECT_EQ(skew_words(-20.84), "20.8 acw");
    EXPECT_EQ(skew_view_name(SkewView::behind), "behind");
    EXPECT_EQ(skew_view_name(SkewView::front), "front");
}

// 90 cw and 90 acw are one LNB position: near it the words say that the two
// ways meet, from 89.0 as shown on (89.4 cw is the setting 90.6 acw is).
TEST(Skew, WordsNearAQuarterTurnSayTheWaysMeet) {
    const std::pair<double, const char*> cases[] = {
        {89.4, "89.4 cw, ~90"}, {-89.4, "89.4 acw, ~90"}, {-88.2, "88.2 acw"},      {88.94, "88.9 cw"},
        {-88.96, "89.0 acw, ~90"}, {90, "90.0 cw, ~90"},  {-89.96, "90.0 acw, ~90"}, {45, "45.0 cw"},
    };
    for (const auto& [skew, words] : cases) {
        EXPECT_EQ(skew_words(skew), words) << skew;
    }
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
