#include "pointing/look_angles.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "dialogue/site_entry.hpp"
#include "support/expect_error.hpp"
#include "textio/arithmetic.hpp"
#include "textio/errors.hpp"

namespace veldaro {
namespace {

using testing::error_thrown;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// A value written with 9 significant digits names exactly one single; the
// language's own rounding finds it.
float single(Extended decimal) { return static_cast<float>(decimal); }
std::uint32_t single_bits(Extended decimal) { return bits(single(decimal)); }

Site make_site(float lat_d, float lat_m, float lat_s, float lon_d, float lon_m, float lon_s,
               float declination) {
    Site site;
    site.latitude = {lat_d, lat_m, lat_s};
    site.longitude = {lon_d, lon_m, lon_s};
    site.latitude_rad = degrees_to_radians(dms_to_degrees(site.latitude));
    site.longitude_deg = dms_to_degrees(site.longitude);
    site.declination_deg = declination;
    return site;
}

const Site HOME = make_site(35, 5, 0, 106, 37, 0, 10);
const Site SOUTH = make_site(-35, -5, 0, 106, 37, 0, 10);
const Site EQUATOR = make_site(0, 0, 0, 106, 37, 0, 10);
const Site ONE_MINUTE_NORTH = make_site(0, 1, 0, 106, 37, 0, 10);
const Site FAR_WEST = make_site(35, 5, 0, 170, 0, 0, 10);
// Within a hundredth of a degree of the equator: a satellite at the site's
// longitude gives a central cosine of exactly 1.
const Site THIRTY_SECONDS_NORTH = make_site(0, 0, 30, 106, 37, 0, 10);
const Site THIRTY_SECONDS_SOUTH = make_site(0, 0, -30, 106, 37, 0, 10);

// One field of LookAngles and the single it must hold.
struct Expect {
    float LookAngles::*field;
    Extended value;
};

struct Case {
    const char* name;
    const Site* site;
    float position_w;
    std::vector<Expect> expects;
    bool visible;
};

class LookAnglesTest : public ::testing::Test {
protected:
    void SetUp() override { arithmetic_reset(arith); }

    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const LookAngles a = compute(*c.site, c.position_w);
            for (const Expect& e : c.expects) {
                EXPECT_EQ(bits(a.*e.field), single_bits(e.value)) << "got " << a.*e.field;
            }
            EXPECT_EQ(is_visible(a), c.visible);
        }
    }

    // Every case here must run through all seven steps without a fault.
    LookAngles compute(const Site& site, float position_w) {
        LookAngles angles;
        EXPECT_NO_THROW(angles = compute_look_angles(arith, site, position_w));
        EXPECT_EQ(arith.pending_fault, 0);
        return angles;
    }

    ArithmeticState arith;
};

TEST(SiteOfTheExample, ConvertedValues) {
    EXPECT_EQ(bits(HOME.latitude_rad), single_bits(0.612319648L));
    EXPECT_EQ(bits(HOME.longitude_deg), single_bits(106.616669L));
    EXPECT_EQ(bits(EQUATOR.latitude_rad), 0u);
}

// Every intermediate of the three example satellites, from the published
// worked example. The stored steps are read from the result; the values
// inside a step that no field keeps are checked through the conversions
// they pass, from the table's own value before the conversion.
TEST_F(LookAnglesTest, WorkedExample) {
    struct Row {
        const char* name;
        float position_w;
        Extended difference_deg, difference_rad, central_cos, central_angle, azimuth_cos,
            elevation_rad, elevation_deg, azimuth_rad, first_azimuth_deg;
        Extended true_azimuth_deg, magnetic_azimuth_deg;
    };
    const Row rows[] = {
        {"101 W", 101, 5.6166687L, 0.0980293602L, 0.814388216L, 0.619122028L, -0.985675871L,
         0.851865411L, 48.8082962L, 2.97213197L, 170.290619L, 170.290619L, 160.290619L},
        {"139 W", 139, -32.3833313L, -0.565195739L, 0.691055417L, 0.807848036L, -0.671528041L,
         0.641420782L, 36.7507057L, 2.30706525L, 132.185104L, 227.814896L, 217.814896L},
        {"60 W", 60, 46.6166687L, 0.813614309L, 0.56208241L, 0.973894835L, -0.477333933L,
         0.460976213L, 26.411993L, 2.06841445L, 118.511421L, 118.511421L, 108.511421L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LookAngles a = compute(HOME, row.position_w);
        EXPECT_EQ(bits(a.central_cos), single_bits(row.central_cos));
        EXPECT_EQ(bits(a.central_angle), single_bits(row.central_angle));
        EXPECT_EQ(bits(a.azimuth_cos), single_bits(row.azimuth_cos));
        EXPECT_EQ(bits(a.elevation_deg), single_bits(row.elevation_deg));
        EXPECT_EQ(bits(a.true_azimuth_deg), single_bits(row.true_azimuth_deg));
        EXPECT_EQ(bits(a.magnetic_azimuth_deg), single_bits(row.magnetic_azimuth_deg));
        EXPECT_TRUE(is_visible(a));

        EXPECT_EQ(bits(degrees_to_radians(single(row.difference_deg))), single_bits(row.difference_rad));
        EXPECT_EQ(bits(radians_to_degrees(single(row.elevation_rad))), single_bits(row.elevation_deg));
        EXPECT_EQ(bits(radians_to_degrees(single(row.azimuth_rad))), single_bits(row.first_azimuth_deg));
    }
}

constexpr auto CC = &LookAngles::central_cos;
constexpr auto CA = &LookAngles::central_angle;
constexpr auto AC = &LookAngles::azimuth_cos;
constexpr auto EL = &LookAngles::elevation_deg;
constexpr auto TA = &LookAngles::true_azimuth_deg;
constexpr auto MA = &LookAngles::magnetic_azimuth_deg;

// The azimuth of a cosine of exactly +1: HALF_PI_SINGLE less the extended
// quarter turn, in degrees (bits 0xB6912594).
constexpr Extended TINY_NEGATIVE_AZIMUTH = -4.32571142e-06L;

TEST_F(LookAnglesTest, NearTheSitesLongitude) {
    const Extended lat = 0.612319648L;
    run({
        {"106.7 just west", &HOME, 106.7f, {{AC, -0.99999696L}, {TA, 180.141281L},
                                            {EL, 49.248497L}}, true},
        {"106.6 east, cosine -1", &HOME, 106.6f,
         {{CC, 0.818316936L}, {CA, lat}, {AC, -1}, {TA, 180}, {MA, 170}}, true},
        {"106.61667 same single as the site", &HOME, 106.61667f,
         {{CC, 0.818316936L}, {CA, lat}, {AC, -1}, {TA, 180}, {MA, 170}}, true},
        {"106.62 west, 360 - 180", &HOME, 106.62f, {{AC, -1}, {TA, 180}}, true},
        {"106.63", &HOME, 106.63f, {{AC, -1}, {TA, 180}}, true},
        {"106.64 off the limit", &HOME, 106.64f, {{AC, -0.99999988L}}, true},
        {"south 106.61667, cosine +1", &SOUTH, 106.61667f,
         {{AC, 1}, {TA, TINY_NEGATIVE_AZIMUTH}}, true},
        {"south 106.6, cosine +1, east", &SOUTH, 106.6f,
         {{AC, 1}, {TA, TINY_NEGATIVE_AZIMUTH}}, true},
        {"south 106.62, cosine +1, west rule", &SOUTH, 106.62f, {{AC, 1}, {TA, 360}, {MA, 350}},
         true},
    });
}

// Rounding can carry the azimuth cosine just past 1 in magnitude; the
// absolute value keeps the root real and the azimuth stays next to the limit.
TEST_F(LookAnglesTest, AzimuthCosineJustBeyondOneKeepsARealRoot) {
    struct Row { const char* name; float latitude; float limit_deg; };
    const Row rows[] = {{"78 S", -78, 0}, {"78 N", 78, 180}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LookAngles a = compute(make_site(row.latitude, 0, 0, 100, 0, 0, 0), 99.977f);
        EXPECT_GT(std::fabs(a.azimuth_cos), 1.0f);
        EXPECT_NEAR(a.true_azimuth_deg, row.limit_deg, 0.1f);
    }
}

// The look angles of a spherical earth, worked out here in double from the
// textbook formulas (central angle, then elevation and bearing to the point
// below the satellite) without the program's steps or its stores.
struct Geometry {
    double central_cos, elevation_deg, azimuth_deg;
};

Geometry textbook_geometry(double latitude_deg, double difference_w_deg) {
    const double to_rad = std::numbers::pi / 180;
    const double lat = latitude_deg * to_rad;
    const double difference = difference_w_deg * to_rad;  // positive: the satellite stands east
    const double central_cos = std::cos(lat) * std::cos(difference);
    const double central = std::acos(central_cos);
    const double elevation = std::atan((central_cos - EARTH_RADIUS_RATIO) / std::sin(central));
    const double bearing = std::atan2(std::sin(difference), -std::sin(lat) * std::cos(difference)) / to_rad;
    return {central_cos, elevation / to_rad, bearing < 0 ? bearing + 360 : bearing};
}

// Sites far from the worked example's, against the double geometry. The
// program keeps each of its seven steps in single precision; the widest gap
// below, 1e-4 degree, is an azimuth whose cosine is near 1, where the arc
// cosine magnifies the cosine's last bits.
TEST_F(LookAnglesTest, EdgeSitesAgreeWithTheDoubleGeometry) {
    struct Row {
        const char* name;
        const Site* site;
        double latitude_deg;
        float position_w;
        bool visible;
    };
    const double home_lat = 35 + 5.0 / 60;
    const double home_lon = 106 + 37.0 / 60;
    const Row rows[] = {
        {"90 degrees east of the site", &HOME, home_lat, 16.6f, false},
        {"equator, 101", &EQUATOR, 0, 101, true},
        {"equator, 139", &EQUATOR, 0, 139, true},
        {"south, 101", &SOUTH, -home_lat, 101, true},
        {"south, 139", &SOUTH, -home_lat, 139, true},
        {"170 W site, -170: 20 degrees west the short way", &FAR_WEST, home_lat, -170, true},
        {"170 W site, 190", &FAR_WEST, home_lat, 190, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double site_lon = row.site == &FAR_WEST ? 170 : home_lon;
        const double difference = std::remainder(site_lon - double{row.position_w}, 360.0);
        const Geometry g = textbook_geometry(row.latitude_deg, difference);
        const LookAngles a = compute(*row.site, row.position_w);
        EXPECT_NEAR(a.central_cos, g.central_cos, 1e-7);
        EXPECT_NEAR(a.elevation_deg, g.elevation_deg, 5e-5);
        EXPECT_NEAR(a.true_azimuth_deg, g.azimuth_deg, 1e-4);
        EXPECT_EQ(is_visible(a), row.visible);
    }
}

// What follows from the geometry exactly: on the equator a satellite due
// east or west; a southern site, the mirror of the northern one across the
// east-west line, at the same elevation to the bit; one satellite listed on
// either side of the 180th meridian, the same angles within single rounding;
// the magnetic azimuth, the true one less the declination in one store.
TEST_F(LookAnglesTest, EdgeSitesKeepTheGeometrysSymmetries) {
    EXPECT_EQ(compute(EQUATOR, 101).true_azimuth_deg, 90.0f);
    EXPECT_EQ(compute(EQUATOR, 139).true_azimuth_deg, 270.0f);
    for (float position : {101.0f, 139.0f}) {
        SCOPED_TRACE(position);
        const LookAngles north = compute(HOME, position);
        const LookAngles south = compute(SOUTH, position);
        EXPECT_EQ(bits(south.elevation_deg), bits(north.elevation_deg));
        EXPECT_NEAR(south.true_azimuth_deg, std::fmod(540 - double{north.true_azimuth_deg}, 360.0), 1e-4);
        EXPECT_EQ(bits(south.magnetic_azimuth_deg), bits(store_single(Extended{south.true_azimuth_deg} - 10)));
    }
    const LookAngles minus_170 = compute(FAR_WEST, -170);
    const LookAngles plus_190 = compute(FAR_WEST, 190);
    EXPECT_NEAR(minus_170.true_azimuth_deg, plus_190.true_azimuth_deg, 1e-4);
    EXPECT_NEAR(minus_170.elevation_deg, plus_190.elevation_deg, 5e-5);
}

// One minute north of the equator under a satellite at the site's own
// longitude the true azimuth is due south, but the central cosine, the
// cosine of one minute (0.9999999577), rounds to the single next below 1, and
// the steps carry that central angle of 0.0198 degree instead of 0.0167. The
// double geometry from that rounded cosine gives the elevation and the
// azimuth, less the program's pi (3.1415926 to single, below pi by 8e-8),
// which shortens the central angle by 2e-4 of itself and turns the azimuth
// 0.02 degree.
TEST_F(LookAnglesTest, OneMinuteNorthFollowsTheRoundedCentralCosine) {
    const LookAngles a = compute(ONE_MINUTE_NORTH, 106.61667f);
    EXPECT_EQ(a.central_cos, std::nextafter(1.0f, 0.0f));
    const double to_rad = std::numbers::pi / 180;
    const double central = std::acos(double{a.central_cos});
    const double azimuth_cos = -std::tan(to_rad / 60) / std::tan(central);
    EXPECT_NEAR(a.azimuth_cos, azimuth_cos, 3e-4);
    EXPECT_NEAR(a.true_azimuth_deg, std::acos(azimuth_cos) / to_rad, 0.03);
    EXPECT_NEAR(a.elevation_deg, std::atan((a.central_cos - EARTH_RADIUS_RATIO) / std::sin(central)) / to_rad, 1e-4);
    EXPECT_TRUE(is_visible(a));
}

// Across the 180th meridian the west rule takes the difference the short way
// round. The azimuth must agree with the great-circle bearing from the site
// to the point below the satellite, worked out here in double without the
// program's steps; a difference of exactly 180 or -180 keeps its own sign, so
// due north reads near 0 for the one and near 360 for the other.
TEST_F(LookAnglesTest, WestRuleAcrossTheAntimeridian) {
    const Site site = make_site(35, 5, 0, 180, 0, 0, 0);
    struct Row {
        float position_w;
        double expected_difference;
    };
    const Row rows[] = {{0.1f, 179.9}, {0, 180}, {-0.1f, 180.1}, {360, -180},
                        {360.1f, -180.1}, {-360, 540}, {-170, 350}, {170, 10}};
    const double lat = 35.0 + 5.0 / 60.0;
    const double to_rad = std::numbers::pi / 180;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected_difference);
        const double difference = 180.0 - double{row.position_w};
        ASSERT_NEAR(difference, row.expected_difference, 1e-5);
        // East of the site is a positive difference in degrees west.
        const double bearing = std::atan2(std::sin(difference * to_rad),
                                          -std::sin(lat * to_rad) * std::cos(difference * to_rad)) / to_rad;
        const double expected = bearing < 0 ? bearing + 360 : bearing;
        EXPECT_NEAR(compute(site, row.position_w).true_azimuth_deg, expected, 0.1);
    }
}

TEST_F(LookAnglesTest, EquatorSiteHasAZeroAzimuthCosine) {
    for (float position : {101.0f, 139.0f}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(compute(EQUATOR, position).azimuth_cos, 0.0f);
    }
}

// Central cosine exactly 1: straight overhead; exactly -1: the antipode.
TEST_F(LookAnglesTest, SubsatellitePointAtTheSiteOrItsAntipode) {
    const Extended half_turn = 3.14159250259399414L;
    run({
        {"equator, overhead", &EQUATOR, 106.61667f,
         {{CC, 1}, {CA, 0}, {AC, -1}, {EL, 90}, {TA, 180}, {MA, 170}}, true},
        {"30 seconds north, overhead", &THIRTY_SECONDS_NORTH, 106.61667f,
         {{CC, 1}, {CA, 0}, {AC, -1}, {EL, 90}, {TA, 180}}, true},
        {"30 seconds south, overhead", &THIRTY_SECONDS_SOUTH, 106.61667f,
         {{CC, 1}, {CA, 0}, {AC, 1}, {EL, 90}, {TA, TINY_NEGATIVE_AZIMUTH}}, true},
        {"30 seconds south, overhead, west rule", &THIRTY_SECONDS_SOUTH, 106.62f,
         {{CC, 1}, {AC, 1}, {EL, 90}, {TA, 360}}, true},
        {"equator, antipode east", &EQUATOR, -73.38333f,
         {{CC, -1}, {CA, half_turn}, {AC, -1}, {EL, -90}, {TA, 180}}, false},
        {"equator, antipode west", &EQUATOR, 286.61667f,
         {{CC, -1}, {CA, half_turn}, {EL, -90}, {TA, 180}}, false},
        {"30 seconds south, antipode", &THIRTY_SECONDS_SOUTH, -73.38333f,
         {{CC, -1}, {CA, half_turn}, {AC, 1}, {EL, -90}}, false},
    });
}

TEST_F(LookAnglesTest, MagneticAzimuthIsNotReduced) {
    const Site declination_past_true = make_site(35, 5, 0, 106, 37, 0, 175.290619f);
    const Site negative_declination = make_site(-35, -5, 0, 106, 37, 0, -5);
    run({
        {"170.290619 less 175.290619", &declination_past_true, 101, {{MA, -5}}, true},
        {"360 less -5", &negative_declination, 106.62f, {{TA, 360}, {MA, 365}}, true},
    });
}

TEST(Visibility, TenIsTheLowestVisibleElevation) {
    struct Row { const char* name; float elevation; bool visible; };
    const Row rows[] = {
        {"exactly 10", 10.0f, true},
        {"next single below 10", store_single(9.99999905L), false},
        {"overhead", 90.0f, true},
        {"below the horizon", -8.6169281f, false},
    };
    EXPECT_EQ(bits(store_single(9.99999905L)), bits(std::nextafter(10.0f, 0.0f)));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LookAngles angles;
        angles.elevation_deg = row.elevation;
        EXPECT_EQ(is_visible(angles), row.visible);
    }
}

// A longitude difference too large for single overflows at its store; that
// is the step's first fault, reported ahead of the invalid cosine it causes.
TEST_F(LookAnglesTest, OverflowingDifferenceEndsTheFirstStep) {
    Site site = HOME;
    site.longitude_deg = 3e38f;
    const RunError e = error_thrown([&] {
        compute_look_angles(arith, site, -3e38f);
    }, RunError(0, 0));
    EXPECT_EQ(e.number, ERR_OVERFLOW);
    EXPECT_EQ(e.place, PLACE_LOOK_CENTRAL_COS);
    EXPECT_EQ(arith.pending_fault, 0);
}

}  // namespace
}  // namespace veldaro
