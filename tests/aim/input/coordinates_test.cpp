#include "aim/input/coordinates.hpp"

#include <gtest/gtest.h>

#include <string>

#include "aim/core/errors.hpp"
#include "support/expect_error.hpp"

namespace veldaro::aim {
namespace {

using veldaro::testing::message_thrown;

struct GoodForm {
    const char* text;
    double latitude, longitude;
};

// 35 deg 5 min is 35.083333..., 106 deg 37 min is 106.616666...
constexpr double ABQ_LAT = 35 + 5.0 / 60, ABQ_LON = -(106 + 37.0 / 60);

TEST(SitePosition, ReadsEveryWrittenForm) {
    const GoodForm cases[] = {
        {"35.0833,-106.6167", 35.0833, -106.6167},
        {"35.0833, -106.6167", 35.0833, -106.6167},
        {"35.0833 -106.6167", 35.0833, -106.6167},
        {"-33.9,151.2", -33.9, 151.2},
        {"+51.5,-0.1", 51.5, -0.1},
        {"35 106", 35, 106},
        {"35:05:00N,106:37:00W", ABQ_LAT, ABQ_LON},
        {"35:05N,106:37W", ABQ_LAT, ABQ_LON},
        {"35 5 0 N 106 37 0 W", ABQ_LAT, ABQ_LON},
        {"35 5 N 106 37 W", ABQ_LAT, ABQ_LON},
        {"35°05'N 106°37'W", ABQ_LAT, ABQ_LON},
        {"35°05'00\"N 106°37'00\"W", ABQ_LAT, ABQ_LON},
        {"35°05′00″N 106°37′00″W", ABQ_LAT, ABQ_LON},
        {"35°05’00”N 106°37’00”W", ABQ_LAT, ABQ_LON},
        {"35:05:00n,106:37:00w", ABQ_LAT, ABQ_LON},
        {"33:54S,151:12E", -33.9, 151.2},
        {"51.5N 0.1W", 51.5, -0.1},
        {"35N106W", 35, -106},
        {"  35.5 , 10.25  ", 35.5, 10.25},
        {"90,180", 90, 180},
        {"-90,-180", -90, -180},
        {"0:30:36S,0:0:36E", -0.51, 0.01},
    };
    for (const GoodForm& c : cases) {
        SCOPED_TRACE(c.text);
        const SitePosition p = parse_site_position(c.text);
        EXPECT_NEAR(p.latitude.degrees, c.latitude, 1e-12);
        EXPECT_NEAR(p.longitude.degrees, c.longitude, 1e-12);
    }
}

TEST(SitePosition, KeepsThePartsAsWritten) {
    const SitePosition p = parse_site_position("35 5 30 S 106 37 0 W");
    EXPECT_EQ(p.latitude.whole, 35);
    EXPECT_EQ(p.latitude.minutes, 5);
    EXPECT_EQ(p.latitude.seconds, 30);
    EXPECT_TRUE(p.latitude.negative);
    EXPECT_TRUE(p.longitude.negative);
}

struct BadForm {
    const char* text;
    const char* message_part;  // the part the message must name
};

TEST(SitePosition, RefusesWhatIsWrongNamingThePart) {
    const BadForm cases[] = {
        {"91,0", "latitude: 91.0000 degrees is beyond 90"},
        {"-90.5,0", "latitude: 90.5000 degrees is beyond 90"},
        {"0,180.01", "longitude: 180.0100 degrees is beyond 180"},
        {"95:00N,10:00E", "latitude: 95.0000 degrees is beyond 90"},
        {"35:05,106:37", "latitude: minutes are given, so a hemisphere letter (N or S) must follow"},
        {"35:05N,106:37", "longitude: minutes are given, so a hemisphere letter (E or W) must follow"},
        {"35°05' 106°37'", "latitude: minutes are given"},
        {"35.0833,-106.6167 x", "site: text left over after the longitude: 'x'"},
        {"35.0833,-106.6167,1600", "site: text left over after the longitude: ',1600'"},
        {"35.0833", "longitude: expected a number"},
        {"", "latitude: expected a number"},
        {"abc,def", "latitude: expected a number at 'abc,def'"},
        {"35W,106N", "latitude: takes N or S, not W"},
        {"35N,106S", "longitude: takes E or W, not S"},
        {"-35S,106W", "latitude: give a sign or a hemisphere letter, not both"},
        {"35:60N,106W", "latitude: minutes must be below 60"},
        {"35:05:60N,106W", "latitude: seconds must be below 60"},
        {"35.5:05N,106W", "latitude: degrees must be whole when minutes follow"},
        {"35:05.5:10N,106W", "latitude: minutes must be whole when seconds follow"},
        {"inf,0", "latitude: expected a number"},
        {"35:05:00:10N,106W", "latitude: at most degrees, minutes and seconds"},
        {"1e2,0", "latitude: 100.0000 degrees is beyond 90"},  // an exponent is the number's: 1e2 is 100
    };
    for (const BadForm& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string thrown = message_thrown<ParseError>([&] { parse_site_position(c.text); });
        EXPECT_NE(thrown.find(c.message_part), std::string::npos) << thrown;
    }
}

TEST(SiteAngle, OneColumnAloneAndItsLeftovers) {
    EXPECT_NEAR(parse_angle("35:05:00N", Axis::Latitude).degrees, ABQ_LAT, 1e-12);
    EXPECT_NEAR(parse_angle("-106.6167", Axis::Longitude).degrees, -106.6167, 1e-12);
    EXPECT_THROW(parse_angle("35 5", Axis::Latitude), ParseError);
    EXPECT_THROW(parse_angle("35N x", Axis::Latitude), ParseError);
}

// The international foot is 0.3048 m exactly (1959 agreement).
TEST(SiteHeight, AUnitAfterTheNumberIsMetresOrFeet) {
    const std::pair<const char*, double> cases[] = {
        {"1600m", 1600}, {"1600 m", 1600}, {"5250ft", 1600.2}, {"5250 FT", 1600.2}, {"100 feet", 30.48},
        {"100'", 30.48}, {"12.5 metres", 12.5},
    };
    for (const auto& [text, metres] : cases) EXPECT_NEAR(parse_height(text), metres, 1e-9) << text;
}

TEST(SiteHeight, FromMinus500To9000Metres) {
    EXPECT_EQ(parse_height("1600"), 1600);
    EXPECT_EQ(parse_height("-500"), -500);
    EXPECT_EQ(parse_height("9000"), 9000);
    EXPECT_EQ(parse_height("12.5"), 12.5);
    const std::pair<const char*, const char*> bad[] = {
        {"9000.1", "height: 9000.1 m is outside -500 to 9000 m"},
        {"-501", "height: -501.0 m is outside -500 to 9000 m"},
        {"1600yd", "height: '1600yd' is not a height; write metres, as 1600 or 1600m, or feet, as 5250ft"},
        {"", "height: '' is not a height; write metres, as 1600 or 1600m, or feet, as 5250ft"},
        {"nan", "height: 'nan' is not a height; write metres, as 1600 or 1600m, or feet, as 5250ft"},
        {"29528ft", "height: 9000.1 m is outside -500 to 9000 m"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        const std::string thrown = message_thrown<ParseError>([&t = text] { parse_height(t); });
        EXPECT_EQ(thrown, message);
    }
}

}  // namespace
}  // namespace veldaro::aim
