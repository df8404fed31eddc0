// Satellites from element sets where they are at a moment, and so their
// look angles: against tests/aim/data/elements_look_angles.csv, which
// elements_look_angles.py wrote independently (python3-sgp4's TEME state,
// IAU 1982 GMST written in the script, pymap3d's ecef2aer) for the five
// sets of sgp4_reference.tle (inclined 3, 6 and 63 degrees, two within
// 0.05 degrees of the equator) at 2027-01-03T12:00:00Z from twelve sites.
#include "aim/report/satellites_at.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/core/errors.hpp"
#include "aim/csv_rows.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/tle_reader.hpp"

namespace veldaro::aim {
namespace {

using testing::SOURCE;

constexpr double AT_UTC_S = 1798977600;  // 2027-01-03T12:00:00Z

TEST(ElementSatellites, LookAnglesAsPython3Sgp4AndPymap3dGiveThem) {
    const std::string tle = (SOURCE / "tests/aim/data/sgp4_reference.tle").string();
    std::vector<Satellite> satellites;
    for (ElementSet& set : read_tle_sets(read_data_file(tle, "element file"), tle)) {
        const std::string name = set.name;
        satellites.push_back({name, 0, ElementOrbit(std::move(set))});
    }
    const SatellitesAt at(satellites, AT_UTC_S);
    std::map<int, OrbitPoint> places;
    for (const PreparedSatellite& p : at.prepared()) {
        places[p.satellite->elements->set->catalogue_number] = p.position;
    }
    ASSERT_EQ(places.size(), 5U);

    const auto rows = testing::csv_rows(read_data_file(SOURCE / "tests/aim/data/elements_look_angles.csv", "reference"));
    ASSERT_EQ(rows.size(), 60U);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at("catalogue") + " from " + row.at("latitude") + "," + row.at("longitude"));
        const SiteFrame site =
            wgs84_site(std::stod(row.at("latitude")), std::stod(row.at("longitude")), std::stod(row.at("height_m")));
        const Pointing p = wgs84_pointing(site, places.at(std::stoi(row.at("catalogue"))));
        EXPECT_NEAR(std::remainder(p.azimuth_deg - std::stod(row.at("azimuth")), 360.0), 0, 0.001);
        EXPECT_NEAR(p.elevation_deg, std::stod(row.at("elevation")), 0.001);
    }
}

// A low orbit in strong drag, a week after its epoch: the drag has taken
// its mean eccentricity out of the method's range, and there is no place;
// the satellite is named with the method's reason and its error code.
TEST(ElementSatellites, ElementsWithoutAPlaceAreRefusedByName) {
    const std::string tle = (SOURCE / "tests/aim/data/sgp4_reference.tle").string();
    ElementSet set = read_tle_sets(read_data_file(tle, "element file"), tle).front();
    set.mean.mean_motion = 16.2 * 2 * 3.141592653589793 / 1440;  // 16.2 turns a day
    set.mean.bstar = 0.01;
    const std::vector<Satellite> satellites = {{"DECAYED", 0, ElementOrbit(set)}};
    try {
        const SatellitesAt at(satellites, AT_UTC_S);
        FAIL() << "a place under the ground";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "DECAYED: SGP4 gives no place at that time: its mean eccentricity is out of range (error 1)");
    }
}

}  // namespace
}  // namespace veldaro::aim
