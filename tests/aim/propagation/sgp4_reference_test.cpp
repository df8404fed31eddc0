// SGP4/SDP4 against python3-sgp4, run here (/usr/bin/python3,
// tests/aim/data/sgp4_reference.py) on tests/aim/data/sgp4_reference.tle:
// geostationary objects inclined 3 and 6 degrees, two within 0.05 degrees
// of the equator (all in the 24-hour resonance) and an eccentric 24-hour
// orbit at 63.4 degrees, from two days before their epochs to ten after.
// The TEME states agree within 1 cm and 0.01 mm/s.
#include "aim/propagation/sgp4.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/tle_reader.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using testing::SOURCE;

TEST(Sgp4Reference, InclinedAndEquatorialGeostationaryStatesAsPython3Sgp4Says) {
    const std::string tle = (SOURCE / "tests/aim/data/sgp4_reference.tle").string();
    const std::vector<std::string> minutes = {"-2880", "0", "360", "1440", "4321.5", "14400"};
    std::vector<std::string> arguments = {"-B", "sgp4_reference.py", tle};
    arguments.insert(arguments.end(), minutes.begin(), minutes.end());
    const veldaro::testing::ProgramRun python =
        veldaro::testing::run_program(VELDARO_DEBIAN_PYTHON3, arguments, SOURCE / "tests/aim/data");
    ASSERT_EQ(python.exit_status, 0) << python.err;

    std::map<int, Sgp4> propagators;
    for (const ElementSet& set : read_tle_sets(read_data_file(tle, "element file"), tle)) {
        propagators.emplace(set.catalogue_number, Sgp4(set.mean));
    }
    ASSERT_EQ(propagators.size(), 5U);
    std::istringstream rows(python.out);
    int number = 0;
    std::size_t compared = 0;
    while (rows >> number) {
        double t = 0;
        double expected[6] = {};
        int error = -1;
        rows >> t;
        for (double& v : expected) rows >> v;
        rows >> error;
        SCOPED_TRACE(std::to_string(number) + " at " + std::to_string(t) + " min");
        ASSERT_EQ(error, 0);
        const Sgp4Result r = propagators.at(number).at(t);
        ASSERT_EQ(r.error, Sgp4Error::none);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(r.state.position_km[k], expected[k], 1e-5);
            EXPECT_NEAR(r.state.velocity_km_s[k], expected[3 + k], 1e-8);
        }
        ++compared;
    }
    EXPECT_EQ(compared, 5 * minutes.size());
}

}  // namespace
}  // namespace veldaro::aim
