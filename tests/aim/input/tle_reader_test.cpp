// The TLE reader: the two- and three-line forms read into their fields,
// and every fault the form defines refused with the file, the line and the
// field by its columns. The good set is case 00005 of the 2006 revision's
// verification set; the bad lines are it with one fault each, their
// checksums worked out by hand (digits, and 1 for each minus sign, of
// columns 1 to 68, modulo 10) where the fault is not the checksum.
#include "aim/input/tle_reader.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>

#include "aim/core/errors.hpp"

namespace veldaro::aim {
namespace {

const std::string line1 = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
const std::string line2 = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";
constexpr double deg = std::numbers::pi / 180.0;

TEST(TleReader, ReadsTheTwoLineFormIntoTheMethodsUnits) {
    const std::vector<ElementSet> sets = read_tle_sets(line1 + "\n" + line2 + "\n", "vanguard.tle");
    ASSERT_EQ(sets.size(), 1U);
    const ElementSet& s = sets[0];
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.catalogue_number, 5);
    EXPECT_EQ(s.designator, "1958-002B");  // the year whole, as OMM writes it
    // 2000 day 179.78495062 is 2000-06-27 18:50:19.73 UTC, JD 2451723.28495062:
    // 18262 days (1950 to 1999, 12 leap years) and the day of 2000.
    EXPECT_NEAR(s.mean.epoch_days_1950, 18262 + 179.78495062, 1e-9);
    EXPECT_NEAR(s.mean.epoch_days_1950 + julian_day_of_day_1950, 2451723.28495062, 1e-8);
    EXPECT_DOUBLE_EQ(s.mean.bstar, 0.28098e-4);
    EXPECT_DOUBLE_EQ(s.mean.inclination, 34.2682 * deg);
    EXPECT_DOUBLE_EQ(s.mean.ascending_node, 348.7242 * deg);
    EXPECT_DOUBLE_EQ(s.mean.eccentricity, 0.1859667);
    EXPECT_DOUBLE_EQ(s.mean.perigee, 331.7664 * deg);
    EXPECT_DOUBLE_EQ(s.mean.mean_anomaly, 19.3264 * deg);
    EXPECT_DOUBLE_EQ(s.mean.mean_motion, 10.82419157 * 2 * std::numbers::pi / 1440);
}

TEST(TleReader, ReadsTheThreeLineFormWithItsNamesCrLfBlankLinesAndAlpha5) {
    const std::string text = "VANGUARD 1\r\n" + line1 + "\r\n" + line2 + "\r\n\r\n" + "0 VANGUARD A5   \n" +
                             "1 A0005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753\n" +
                             "2 A0005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667\n" + line1 + "\n" +
                             line2;
    const std::vector<ElementSet> sets = read_tle_sets(text, "three.tle");
    ASSERT_EQ(sets.size(), 3U);
    EXPECT_EQ(sets[0].name, "VANGUARD 1");
    EXPECT_EQ(sets[1].name, "VANGUARD A5");
    EXPECT_EQ(sets[1].catalogue_number, 100005);  // A is 10 ten-thousands
    EXPECT_EQ(sets[2].name, "");
    EXPECT_EQ(sets[2].catalogue_number, 5);
}

struct Refusal {
    const char* fault;
    std::string text;
    std::string message;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.fault; }

class TleRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(TleRefusal, NamesTheFileTheLineAndTheField) {
    try {
        read_tle_sets(GetParam().text, "bad.tle");
        ADD_FAILURE() << "read";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TleRefusal,
    testing::Values(
        Refusal{"checksum", "NAME\n" + line1.substr(0, 68) + "4\n" + line2,
                "bad.tle:2: the checksum (column 69) '4' is not the line's, 3 (its digits, and 1 for each minus "
                "sign, modulo 10): the line was changed or cut"},
        Refusal{"inclination", line1 + "\n2 00005 234.2682 348.7242 1859667 331.7664  19.3264 10.82419157413669",
                "bad.tle:2: the inclination (columns 9-16) '234.2682' is out of range: 0 to 180 degrees"},
        Refusal{"mean motion", line1 + "\n2 00005  34.2682 348.7242 1859667 331.7664  19.3264  0.00000000413669",
                "bad.tle:2: the mean motion (columns 53-63) ' 0.00000000' is out of range: above 0, to 20 "
                "revolutions a day"},
        Refusal{"eccentricity", line1 + "\n2 00005  34.2682 348.7242 18596x7 331.7664  19.3264 10.82419157413661",
                "bad.tle:2: the eccentricity (columns 27-33) '18596x7' is not 7 digits (a leading decimal point "
                "implied)"},
        Refusal{"exponent field", "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098 4 0  4752\n" + line2,
                "bad.tle:1: the drag term BSTAR (columns 54-61) ' 28098 4' is not a number in the form's exponent "
                "notation (sign, 5 digits, exponent: ' 12345-4')"},
        Refusal{"cut line", line1 + "\n" + line2.substr(0, 60),
                "bad.tle:2: the line is cut: 60 characters where a TLE line has 69"},
        Refusal{"over-long line", line1 + "0\n" + line2,
                "bad.tle:1: the line is too long: 70 characters where a TLE line has 69"},
        Refusal{"6-digit number",
                "1 100005U 58002B  00179.78495062  .00000023  00000-0  28098-4 0  4753\n" + line2,
                "bad.tle:1: the catalogue number '100005' has 6 digits: the TLE form holds 5 (or alpha-5, to "
                "339999); such objects come as OMM"},
        Refusal{"different numbers",
                line1 + "\n2 00006  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413668",
                "bad.tle:2: the catalogue number (columns 3-7) '00006' is not line 1's, 5: the two lines are of "
                "different sets"},
        Refusal{"catalogue number", "1 5    U" + line1.substr(8) + "\n" + line2,
                "bad.tle:1: the catalogue number (columns 3-7) '5    ' is not a catalogue number (5 digits, or "
                "alpha-5: a letter and 4 digits)"},
        Refusal{"lines swapped", line2 + "\n" + line1,
                "bad.tle:1: line 1 of an element set should begin with '1 ', not '2 '"},
        Refusal{"name without its set", line1 + "\n" + line2 + "\n\nVANGUARD 1\n",
                "bad.tle:4: the file ends where line 1 of an element set should follow"}),
    [](const testing::TestParamInfo<Refusal>& case_info) {
        std::string name = case_info.param.fault;
        for (char& c : name) {
            if (c == ' ' || c == '-') c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace veldaro::aim
