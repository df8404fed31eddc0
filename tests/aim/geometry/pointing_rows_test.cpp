// The look angles of many satellites at once: their vectorised atan2 and
// the chunks they are worked out in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aim/geometry/atan2_rows.hpp"
#include "aim/geometry/wgs84_pointing.hpp"

namespace veldaro::aim {
namespace {

// Doubles in the order of their values as integers, so that the distance
// between two is the number of doubles between them (units in the last place).
std::int64_t ordered(double v) {
    std::int64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits < 0 ? INT64_MIN - bits : bits;
}

std::int64_t ulps_apart(double a, double b) {
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// libm's atan2 is within a unit in the last place of the true angle, SLEEF's
// within 1.0: the two are at most two units apart, in every quadrant, on the
// axes, at signed zeros and far from 1 in ratio.
TEST(Atan2Rows, AgreesWithLibmToTwoUnitsInTheLastPlace) {
    const double values[] = {0.0, -0.0, 1e-300, -1e-12, 0.5, -1, 1, 3, -3.5, 4.2e7, -4.2e7, 1e300};
    std::vector<double> y, x;
    for (const double a : values) {
        for (const double b : values) {
            y.push_back(a);
            x.push_back(b);
        }
    }
    while (y.size() % ATAN2_ROW_STEP != 0) {
        y.push_back(1);
        x.push_back(2);
    }
    std::vector<double> out(y.size());
    atan2_rows(y.data(), x.data(), out.data(), y.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
        EXPECT_LE(ulps_apart(out[i], std::atan2(y[i], x[i])), 2) << "atan2(" << y[i] << ", " << x[i] << ")";
    }
}

struct Reference {
    double latitude, longitude, height_m, satellite_east;
    double azimuth, elevation, skew, range_km;
};

// pymap3d's pointing, an independent WGS84 computation, at full precision:
// tests/aim/data/pymap3d_pointing.py --full wrote the file.
std::vector<Reference> read_reference() {
    std::ifstream in(std::string(VELDARO_SOURCE_DIR) + "/tests/aim/data/wgs84_pointing_reference.csv");
    std::vector<Reference> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Reference r{};
        char comma = 0;
        fields >> r.latitude >> comma >> r.longitude >> comma >> r.height_m >> comma >> r.satellite_east >> comma >>
            r.azimuth >> comma >> r.elevation >> comma >> r.skew >> comma >> r.range_km;
        rows.push_back(r);
    }
    return rows;
}

// Each site's satellites in one call, as a batch works them out; azimuths
// compared round the circle, skews as lines (modulo 180 degrees).
TEST(Wgs84Pointings, MatchTheIndependentComputationToANanodegree) {
    const std::vector<Reference> rows = read_reference();
    ASSERT_EQ(rows.size(), 126U);
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first;
        while (end < rows.size() && rows[end].latitude == rows[first].latitude) ++end;
        const SiteFrame site = wgs84_site(rows[first].latitude, rows[first].longitude, rows[first].height_m);
        std::vector<OrbitPoint> satellites;
        for (std::size_t i = first; i < end; ++i) satellites.push_back(slot_position({rows[i].satellite_east}));
        std::vector<Pointing> out(satellites.size());
        wgs84_pointings(site, satellites, out);
        for (std::size_t i = first; i < end; ++i) {
            const Reference& r = rows[i];
            const Pointing& p = out[i - first];
            SCOPED_TRACE(::testing::Message() << r.latitude << "," << r.longitude << " to " << r.satellite_east);
            EXPECT_NEAR(std::remainder(p.azimuth_deg - r.azimuth, 360), 0, 1e-9);
            EXPECT_NEAR(p.elevation_deg, r.elevation, 1e-9);
            EXPECT_NEAR(std::remainder(p.skew_deg - r.skew, 180), 0, 1e-9);
            EXPECT_NEAR(p.range_km, r.range_km, 1e-6);  // a millimetre
        }
        first = end;
    }
}

// However many satellites a call takes (a part of a chunk, a chunk and
// one, the shipped list's 111), each gets exactly what it gets alone.
TEST(Wgs84Pointings, AnyNumberAtOnceGivesWhatEachGivesAlone) {
    const SiteFrame site = wgs84_site(-23.5, 46.6, 760);
    for (const std::size_t count : {1U, 3U, 4U, 5U, 31U, 32U, 33U, 111U}) {
        SCOPED_TRACE(count);
        std::vector<OrbitPoint> satellites;
        for (std::size_t i = 0; i < count; ++i)
            satellites.push_back(slot_position({-179.5 + 3.1 * static_cast<double>(i)}));
        std::vector<Pointing> out(count);
        wgs84_pointings(site, satellites, out);
        for (std::size_t i = 0; i < count; ++i) {
            const Pointing alone = wgs84_pointing(site, satellites[i]);
            EXPECT_EQ(out[i].azimuth_deg, alone.azimuth_deg) << i;
            EXPECT_EQ(out[i].elevation_deg, alone.elevation_deg) << i;
            EXPECT_EQ(out[i].skew_deg, alone.skew_deg) << i;
            EXPECT_EQ(out[i].range_km, alone.range_km) << i;
            EXPECT_EQ(out[i].delay_ms, alone.delay_ms) << i;
        }
    }
}

// The eight-wide code of a processor with AVX-512F and the four-wide code
// of one with AVX2 give the baseline code's results to the last bit, so
// that a batch's bytes do not depend on the processor: sites over the whole
// globe (the poles, the equator, under a satellite, below sea level and
// high up) to satellites round the circle, 113 of them so that the widest
// code's rows end four at a time; slots on the equator (whose z the wide
// code does not read) and places north and south of it.
TEST(Wgs84Pointings, TheWidestCodeGivesTheBaselineCodesBits) {
    std::vector<OrbitPoint> slots;
    for (int i = 0; i < 111; ++i) slots.push_back(slot_position({-180 + 3.27 * i}));
    slots.push_back(slot_position({150}));
    slots.push_back(slot_position({-30.25}));
    std::vector<OrbitPoint> off_equator = slots;
    for (std::size_t i = 0; i < off_equator.size(); ++i) off_equator[i].z = (static_cast<double>(i % 5) - 2) * 4.1e6;
    const double latitudes[] = {-90, -89.9999, -61.3, -0.0001, 0, 0.0001, 12.5, 35.0833, 80, 90};
    const double longitudes[] = {-180, -106.6167, -0.5, 0, 19.2, 150, 179.9999};
    const double heights[] = {-500, 0, 1600, 9000};
    std::vector<Pointing> widest(slots.size()), baseline(slots.size());
    const auto check = [&](const std::vector<OrbitPoint>& satellites, ProcessorCode code, double latitude,
                           double longitude, double height) {
        const SiteFrame site = wgs84_site(latitude, longitude, height);
        wgs84_pointings(site, satellites, widest, code);
        wgs84_pointings(site, satellites, baseline, ProcessorCode::Baseline);
        for (std::size_t i = 0; i < satellites.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << (code == ProcessorCode::Fastest ? "fastest " : "four wide ")
                                              << latitude << "," << longitude << "," << height << " to " << i
                                              << (&satellites == &slots ? " on the equator" : " off it"));
            EXPECT_EQ(ordered(widest[i].azimuth_deg), ordered(baseline[i].azimuth_deg));
            EXPECT_EQ(ordered(widest[i].elevation_deg), ordered(baseline[i].elevation_deg));
            EXPECT_EQ(ordered(widest[i].skew_deg), ordered(baseline[i].skew_deg));
            EXPECT_EQ(ordered(widest[i].range_km), ordered(baseline[i].range_km));
            EXPECT_EQ(ordered(widest[i].delay_ms), ordered(baseline[i].delay_ms));
        }
    };
    for (const std::vector<OrbitPoint>* satellites : {&slots, &off_equator}) {
        for (const ProcessorCode code : {ProcessorCode::Fastest, ProcessorCode::FourWide}) {
            for (const double latitude : latitudes) {
                for (const double longitude : longitudes) {
                    for (const double height : heights) check(*satellites, code, latitude, longitude, height);
                }
            }
        }
    }
}

// A satellite anywhere, not on the equator: pymap3d's ecef2aer, the same
// independent computation, at full precision (tests/aim/data/pymap3d_pointing.py
// --earth-fixed wrote the file): five sites, each to six places from low
// orbit to beyond the geostationary radius, north and south.
TEST(Wgs84Pointings, MatchTheIndependentComputationOffTheEquator) {
    std::ifstream in(std::string(VELDARO_SOURCE_DIR) + "/tests/aim/data/wgs84_pointing_earth_fixed.csv");
    std::string line;
    std::size_t rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double latitude = 0, longitude = 0, height = 0, azimuth = 0, elevation = 0, skew = 0, range_km = 0;
        OrbitPoint satellite;
        char comma = 0;
        fields >> latitude >> comma >> longitude >> comma >> height >> comma >> satellite.x >> comma >> satellite.y >>
            comma >> satellite.z >> comma >> azimuth >> comma >> elevation >> comma >> skew >> comma >> range_km;
        SCOPED_TRACE(line);
        const Pointing p = wgs84_pointing(wgs84_site(latitude, longitude, height), satellite);
        EXPECT_NEAR(std::remainder(p.azimuth_deg - azimuth, 360), 0, 1e-9);
        EXPECT_NEAR(p.elevation_deg, elevation, 1e-9);
        EXPECT_NEAR(std::remainder(p.skew_deg - skew, 180), 0, 1e-9);
        EXPECT_NEAR(p.range_km, range_km, 1e-6);  // a millimetre
        ++rows;
    }
    EXPECT_EQ(rows, 30U);
}

// On the equator the earth's axis stands square to the up and to every line
// of sight along the equator: the skew is a quarter turn, and straight
// under a satellite, where the line of sight is the up, it stays that.
TEST(Wgs84Pointings, OnTheEquatorTheSkewIsAQuarterTurnEvenStraightUp) {
    const SiteFrame site = wgs84_site(0, 150, 1000);
    const std::vector<OrbitPoint> satellites = {slot_position({150}), slot_position({110}), slot_position({-170.5})};
    std::vector<Pointing> out(satellites.size());
    wgs84_pointings(site, satellites, out);
    for (const Pointing& p : out) EXPECT_EQ(p.skew_deg, 90);
    EXPECT_NEAR(out[0].elevation_deg, 90, 1e-9);
}

}  // namespace
}  // namespace veldaro::aim
