#include "dialogue/site_entry.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "support/expect_error.hpp"
#include "support/scripted_keys.hpp"
#include "textio/run_state.hpp"

namespace veldaro {
namespace {

using testing::error_thrown;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

Site entered(std::string_view typed) {
    RunState run;
    console_start(run.console, DisplayStart{}, nullptr);
    testing::ScriptedKeys keys(typed);
    run.keys = &keys;
    return enter_site(run);
}

TEST(EnterSite, KeepsTheEnteredPartsAndConvertsOnce) {
    const Site site = entered("HOME\n35,5,0\n106 37 0\n10\n");
    EXPECT_EQ(site.name, "HOME");
    EXPECT_EQ(bits(site.latitude.deg), bits(35.0f));
    EXPECT_EQ(bits(site.latitude.min), bits(5.0f));
    EXPECT_EQ(bits(site.latitude.sec), bits(0.0f));
    EXPECT_EQ(bits(site.latitude_rad), bits(0.612319648f));
    EXPECT_EQ(bits(site.longitude.min), bits(37.0f));
    EXPECT_EQ(bits(site.longitude_deg), bits(106.616669f));
    EXPECT_EQ(bits(site.declination_deg), bits(10.0f));
}

// The latitude in radians is given by its bit pattern, from an exact
// rational computation of the conversion (the published 0.612319648 for the
// example site, and its negative).
TEST(EnterSite, AnswersAreTakenAsTyped) {
    struct Case {
        const char* name;
        const char* typed;
        const char* site_name;
        float lat_deg, lat_min, lat_sec;
        std::uint32_t latitude_rad_bits;
    };
    const Case cases[] = {
        {"comma ends the name", "NEW YORK, NY\n35,5\n0\n0\n", "NEW YORK", 35, 5, 0, 0x3F1CC0FBu},
        {"quotes keep it", "\"NEW YORK, NY\"\n35\n0\n0\n", "NEW YORK, NY", 35, 0, 0, 0x3F1C61AAu},
        {"south entered part by part", "S\n-35,-5,0\n0\n0\n", "S", -35, -5, 0, 0xBF1CC0FBu},
        {"minus on the degrees only", "S\n-35,5,0\n0\n0\n", "S", -35, 5, 0, 0xBF1C0258u},
        {"nothing typed", "\n\n\n\n", "", 0, 0, 0, 0x00000000u},
        {"no range is checked", "X\n95,75,0\n0\n0\n", "X", 95, 75, 0, 0x3FD70649u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Site site = entered(c.typed);
        EXPECT_EQ(site.name, c.site_name);
        EXPECT_EQ(bits(site.latitude.deg), bits(c.lat_deg));
        EXPECT_EQ(bits(site.latitude.min), bits(c.lat_min));
        EXPECT_EQ(bits(site.latitude.sec), bits(c.lat_sec));
        EXPECT_EQ(bits(site.latitude_rad), c.latitude_rad_bits);
    }
}

// A typed number too large for single ends the program at the prompt that
// stored it; parts that fit but add up beyond single end it at the conversion.
TEST(EnterSite, AValueTooLargeForSingleEndsTheStatementThatStoresIt) {
    struct Case {
        const char* typed;
        Place place;
    };
    const Case cases[] = {
        {"A\n1,1E39\n", PLACE_SITE_LATITUDE_INPUT},
        {"A\n1\n-1E39\n", PLACE_SITE_LONGITUDE_INPUT},
        {"A\n1\n1\n3.5E38\n", PLACE_SITE_DECLINATION_INPUT},
        {"A\n3.4E38,3.4E38\n", PLACE_SITE_LATITUDE_RAD},
        {"A\n1\n-3.4E38,-3.4E38\n", PLACE_SITE_LONGITUDE_DEG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const RunError error = error_thrown([&] { entered(c.typed); }, RunError(0, 0));
        EXPECT_EQ(error.number, ERR_OVERFLOW);
        EXPECT_EQ(error.place, c.place);
    }
}

}  // namespace
}  // namespace veldaro
