// SGP4 and SDP4 against the 2006 revision's verification set, as Debian's
// python3-sgp4 ships it: SGP4-VER.TLE (each case's two lines, then its
// start, stop and step in minutes after column 69) and tcppver.out, the
// revision's own program's states at each time (km, km/s, TEME). Every
// case at every time within 1 m and 1 mm/s; a case whose output stops
// before its stop time fails at the next step with the code below.
#include "aim/propagation/sgp4.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "aim/core/errors.hpp"
#include "aim/input/tle_reader.hpp"

namespace veldaro::aim {
namespace {

const std::string set_dir = "/usr/lib/python3/dist-packages/sgp4/";

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path << " is missing: install python3-sgp4";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Case {
    std::string line1, line2;
    double start = 0, stop = 0, step = 0;
    std::vector<std::vector<double>> rows;  // minutes, x, y, z, vx, vy, vz
};

std::vector<Case> verification_cases() {
    std::vector<Case> cases;
    std::istringstream tle(file_text(set_dir + "SGP4-VER.TLE"));
    std::string line;
    while (std::getline(tle, line)) {
        if (line.rfind("1 ", 0) == 0) {
            cases.push_back({line, "", 0, 0, 0, {}});
        } else if (line.rfind("2 ", 0) == 0) {
            cases.back().line2 = line.substr(0, 69);
            std::istringstream times(line.substr(69));
            times >> cases.back().start >> cases.back().stop >> cases.back().step;
        }
    }
    std::istringstream out(file_text(set_dir + "tcppver.out"));
    std::size_t at = 0;
    while (std::getline(out, line)) {
        if (line.find("xx") != std::string::npos) {
            ++at;
            continue;
        }
        std::istringstream fields(line);
        std::vector<double> row(7);
        for (double& v : row) fields >> v;
        if (fields && at > 0) cases[at - 1].rows.push_back(row);
    }
    EXPECT_EQ(at, cases.size());
    return cases;
}

// The cases the set makes fail, by their catalogue number and first
// minute: the time after the last state tcppver.out gives, the code that
// of the revision's list the set's comments name (4 for 33333, decay for
// the "lost in" cases, 1 for the sets whose drag drives the eccentricity
// out of range), as python3-sgp4 also gives. 33334's t = 0 line in
// tcppver.out repeats the case before it (its program printed the last
// state it had when the set failed at the epoch) and is not compared.
struct Failure {
    double minutes;
    Sgp4Error error;
};
const std::multimap<int, Failure> failures = {
    {22312, {494.2028672, Sgp4Error::mean_eccentricity}},  {28350, {1560.0, Sgp4Error::mean_eccentricity}},
    {28872, {55.0, Sgp4Error::decayed}},                  {29141, {440.0, Sgp4Error::decayed}},
    {33333, {25.0, Sgp4Error::semi_latus_rectum}},         {33334, {0.0, Sgp4Error::perturbed_eccentricity}},
    {20413, {1844345.0, Sgp4Error::decayed}},
};

// Column 69 worked out again: the digits, and 1 for each minus sign, of
// columns 1 to 68, modulo 10.
std::string with_checksum(std::string line) {
    int sum = 0;
    for (std::size_t k = 0; k < 68; ++k) {
        if (line[k] >= '0' && line[k] <= '9') sum += line[k] - '0';
        if (line[k] == '-') sum += 1;
    }
    line[68] = static_cast<char>('0' + sum % 10);
    return line;
}

// The set as the reader reads it. The three cases the revision made by hand
// from real sets to raise its error codes (33333 to 33335) kept their
// source's checksums: the reader refuses them, the only ones, and reads
// them with their checksums made right.
ElementSet element_set_of(const Case& c) {
    const std::string number = c.line1.substr(2, 5);
    const bool edited = number == "33333" || number == "33334" || number == "33335";
    try {
        const std::vector<ElementSet> sets = read_tle_sets(c.line1 + "\n" + c.line2 + "\n", "SGP4-VER.TLE");
        EXPECT_FALSE(edited) << number << " read with its source's checksums";
        return sets.at(0);
    } catch (const DataError& e) {
        EXPECT_TRUE(edited) << e.what();
        EXPECT_NE(std::string(e.what()).find("the checksum (column 69)"), std::string::npos) << e.what();
    }
    const std::string text = with_checksum(c.line1) + "\n" + with_checksum(c.line2) + "\n";
    return read_tle_sets(text, "SGP4-VER.TLE").at(0);
}

TEST(Sgp4Verification, EveryCaseAtEveryTimeWithin1MetreAnd1MillimetreASecond) {
    const std::vector<Case> cases = verification_cases();
    ASSERT_EQ(cases.size(), 33U);
    int failing = 0;
    for (const Case& c : cases) {
        const ElementSet set = element_set_of(c);
        const int number = set.catalogue_number;
        SCOPED_TRACE(number);
        const Sgp4 sgp4(set.mean);
        std::optional<Failure> failure;
        for (auto [it, end] = failures.equal_range(number); it != end; ++it) {
            if (it->second.minutes >= c.start && it->second.minutes <= c.stop) failure = it->second;
        }
        for (const std::vector<double>& row : c.rows) {
            if (failure && row[0] >= failure->minutes) continue;
            const Sgp4Result r = sgp4.at(row[0]);
            ASSERT_EQ(r.error, Sgp4Error::none) << row[0] << " min";
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(r.state.position_km[k], row[1 + k], 1e-3) << row[0] << " min";
                EXPECT_NEAR(r.state.velocity_km_s[k], row[4 + k], 1e-6) << row[0] << " min";
            }
        }
        ASSERT_FALSE(c.rows.empty());
        const double last = c.rows.back()[0];
        if (failure) {
            ++failing;
            EXPECT_TRUE(failure->minutes == 0.0 || std::fabs(std::min(last + c.step, c.stop) - failure->minutes) < 1e-6);
            EXPECT_EQ(sgp4.at(failure->minutes).error, failure->error);
        } else {
            EXPECT_NEAR(last, c.stop, 1e-9) << "the set's output stops early";
        }
    }
    EXPECT_EQ(failing, 7);
}

}  // namespace
}  // namespace veldaro::aim
