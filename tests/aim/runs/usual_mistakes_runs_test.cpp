// The usual mistakes of a first run, each answered on standard error with
// what was understood and what to type, and the forms of people's devices
// read as they mean.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;

struct Mistake {
    std::vector<std::string> arguments;
    std::string message;  // the whole of standard error's first line
};

TEST(UsualMistakes, EachIsAnsweredWithWhatToType) {
    const Mistake mistakes[] = {
        {{"--site", "35,0844,-106,6504"},
         "veldaro-aim: site: '35,0844,-106,6504': decimal commas? write 35.0844,-106.6504"},
        {{"--site", "51,4779;-0,0015"}, "veldaro-aim: site: '51,4779;-0,0015': decimal commas? write 51.4779,-0.0015"},
        {{"--site", "-106.6504,35.0844"},
         "veldaro-aim: latitude: 106.6504 degrees is beyond 90; swapped? latitude comes first: write "
         "35.0844,-106.6504"},
        {{"--site", "35,-106", "--satellite", "101W"},
         "veldaro-aim: unknown option --satellite; did you mean --sat?"},
        {{"--site", "35,-106", "--sat", "101W", "--heigth", "5"},
         "veldaro-aim: unknown option --heigth; did you mean --height?"},
        {{"--site", "35,-106", "--sat", "101W", "--vis"}, "veldaro-aim: unknown option --vis; did you mean --visible?"},
        {{"--site", "35,-106", "--sat", "101W", "--declination", "1.3X"},
         "veldaro-aim: --declination '1.3X': give auto or degrees from -180 to 180, east positive, or with a letter, "
         "as 1.3W"},
        {{"--site", "35,-106", "--sat", "101W", "--declination", "-1.3W"},
         "veldaro-aim: --declination '-1.3W': give auto or degrees from -180 to 180, east positive, or with a letter, "
         "as 1.3W"},
        {{"--site", "N51.4779 E-0.0015"}, "veldaro-aim: longitude: give a sign or a hemisphere letter, not both"},
        {{"--site", "E51.4779 W0.0015"}, "veldaro-aim: latitude: takes N or S, not E"},
    };
    for (const Mistake& m : mistakes) {
        SCOPED_TRACE(m.arguments[1]);
        // A declination given keeps the magnetic model's years out of it.
        const bool declination = std::find(m.arguments.begin(), m.arguments.end(), "--declination") != m.arguments.end();
        const ProgramRun run = aim(declination ? m.arguments : with(m.arguments, {"--declination", "0"}));
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), m.message);
    }
}

// 51° 28.674' is 51.4779 degrees; 0° 00.090' is 0.0015.
TEST(UsualMistakes, AHandheldGpssFormsWithTheLetterInFrontAreRead) {
    const std::string decimal = "Position      51.477900, -0.001500";
    for (const char* site : {"N51.4779 W0.0015", "N 51\u00B0 28.674 W 000\u00B0 00.090", "n51.4779,w0.0015",
                             "N51 28.674 W0 0.090"}) {
        SCOPED_TRACE(site);
        const ProgramRun run = aim({"--site", site, "--sat", "28.2E", "--declination", "0"});
        ASSERT_EQ(run.exit_status, 0) << run.err;
        EXPECT_NE(run.out.find(decimal), std::string::npos) << run.out;
    }
}

// The program writes declinations as "1.29° E": that form comes back in.
TEST(UsualMistakes, ADeclinationWithItsLetterIsTakenAsEastOrWest) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.3W", "1.30\u00B0 W, as given"}, {"1.3 E", "1.30\u00B0 E, as given"},
        {"1.29\u00B0 E", "1.29\u00B0 E, as given"}, {"12w", "12.00\u00B0 W, as given"},
    };
    for (const auto& [given, shown] : cases) {
        SCOPED_TRACE(given);
        const ProgramRun run = aim({"--site", "35,-106", "--sat", "101W", "--declination", given});
        ASSERT_EQ(run.exit_status, 0) << run.err;
        EXPECT_NE(run.out.find(shown), std::string::npos) << run.out;
    }
}

// From 35 N 106.65 E (a west longitude without its minus lands in China) no
// satellite west of 101 W clears the horizon: the line names the place in
// letters, where a missing minus shows.
TEST(UsualMistakes, ASiteThatSeesNoSatelliteSaysWhereItIs) {
    const ProgramRun run = aim({"--site", "35.0844,106.6504", "--sat", "101W", "--sat", "60W", "--declination", "0"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    // The sentence is wrapped at a blank to fit 80 columns.
    std::string said = run.out;
    std::replace(said.begin(), said.end(), '\n', ' ');
    EXPECT_NE(said.find(" None of the 2 satellites is above the horizon at 35.0844\u00B0 N, 106.6504\u00B0 E; "
                           "is that the place meant? "),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Satellite "), std::string::npos) << run.out;
    // One satellite chosen on purpose is below the horizon, and that is all
    // there is to say; the place is still in letters.
    const ProgramRun one = aim({"--site", "35.0844,106.6504", "--sat", "101W", "--declination", "0"});
    ASSERT_EQ(one.exit_status, 0) << one.err;
    EXPECT_NE(one.out.find("\n101W is below the horizon at 35.0844\u00B0 N, 106.6504\u00B0 E.\n"), std::string::npos)
        << one.out;
}

// The swap is said only where the longitude would do as a latitude.
TEST(UsualMistakes, ALatitudeBeyond90WithALongitudeBeyond90IsOnlyBeyond90) {
    const ProgramRun run = aim({"--site", "95,-106", "--sat", "101W", "--declination", "0", "--list", SHIPPED_LIST});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "veldaro-aim: latitude: 95.0000 degrees is beyond 90");
}

}  // namespace
}  // namespace veldaro::aim
