// Satellites chosen by name and by longitude, named as the satellite list
// names them: the list here is the test's own file, so every name below
// comes from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/csv_rows.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::csv_rows;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

// Degrees west, east negative, as a satellite list writes them.
constexpr const char* LIST = "-28.2,ASTRA 2F\r\n-19.2,ASTRA 1P\r\n-23.5,ASTRA 3B\r\n-13,HOTBIRD 13F\r\n"
                             "-13.1,HOTBIRD  13G\r\n";

// Each test runs the real binary in a fresh temporary directory that SetUp gives a sats.lst, so
// the relative name after --list resolves there and no test sees another's files. Names go in as
// --sat arguments and are checked where they come out: in the csv records through names_of, in the
// other formats, or in the error message.
class SatelliteNames : public ::testing::Test {
protected:
    void SetUp() override { write_file(dir.path() / "sats.lst", LIST); }
    // The satellite field of each csv record of a Greenwich run.
    std::vector<std::string> names_of(const std::vector<std::string>& sats) const {
        // The declination is given so that the run does not depend on today's date, which the
        // magnetic model may not cover.
        std::vector<std::string> args = {"--site", "51.4779,-0.0015", "--declination", "0", "--format", "csv",
                                         "--list", "sats.lst"};
        // Each satellite gets its own --sat, and the records are expected back in the order asked.
        for (const std::string& s : sats) args.insert(args.end(), {"--sat", s});
        const ProgramRun run = aim(args, dir.path());
        // gtest's ASSERT macros need a function returning void, so a failed run is only recorded
        // here and the caller's comparison still follows.
        EXPECT_EQ(run.exit_status, 0) << run.err;
        std::vector<std::string> names;
        for (const auto& record : csv_rows(run.out)) names.push_back(record.at("satellite"));
        return names;
    }
    TempDirectory dir;
};

TEST_F(SatelliteNames, ALongitudeTheListHasTakesItsNameInEveryForm) {
    // 28.2E is the list's -28.2. Four spellings of one slot give four records, not one, and 30E,
    // which the list lacks, keeps its longitude as its name.
    EXPECT_EQ(names_of({"28.2E", "28.2\u00B0E", "28.2 E", "28.2e", "19.2E", "30E"}),
              (std::vector<std::string>{"ASTRA 2F", "ASTRA 2F", "ASTRA 2F", "ASTRA 2F", "ASTRA 1P", "30E"}));
}

TEST_F(SatelliteNames, ANameIsFoundWhateverItsCaseAndBlanks) {
    // One blank in "hotbird 13g" matches the list's two, and the output keeps both. "2F" is enough
    // because a single name contains it.
    EXPECT_EQ(names_of({"astra 2f", "ASTRA 1P", "  Astra   3b ", "hotbird 13g", "2F"}),
              (std::vector<std::string>{"ASTRA 2F", "ASTRA 1P", "ASTRA 3B", "HOTBIRD  13G", "ASTRA 2F"}));
}

TEST_F(SatelliteNames, EveryFormatNamesIt) {
    const std::vector<std::string> site = {"--site", "51.4779,-0.0015", "--declination", "0", "--sat", "28.2E",
                                           "--list", "sats.lst"};
    for (const char* format : {"table", "csv", "json"}) {
        SCOPED_TRACE(format);
        const ProgramRun run = aim(with(site, {"--format", format}), dir.path());
        ASSERT_EQ(run.exit_status, 0) << run.err;
        EXPECT_NE(run.out.find("ASTRA 2F"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("28.2E,"), std::string::npos) << run.out;
    }
}

TEST_F(SatelliteNames, ANameOfNoneOrOfSeveralIsRefusedWithTheCandidates) {
    // "hotbird 13" fits both 13F and 13G, whereas "astar 2f" fits nothing and gets the nearest
    // names instead.
    const std::pair<const char*, const char*> cases[] = {
        {"astra", "veldaro-aim: --sat 'astra': 3 satellites of the list match: ASTRA 2F, ASTRA 1P, ASTRA 3B; give "
                  "the whole name\n"},
        {"hotbird 13", "veldaro-aim: --sat 'hotbird 13': 2 satellites of the list match: HOTBIRD 13F, HOTBIRD  13G; "
                       "give the whole name\n"},
        {"astar 2f", "veldaro-aim: --sat 'astar 2f': no satellite of the list is named so; the nearest: ASTRA 2F, "
                     "ASTRA 1P, ASTRA 3B, HOTBIRD 13F, HOTBIRD  13G\n"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        const ProgramRun run =
            aim({"--site", "51.4779,-0.0015", "--declination", "0", "--list", "sats.lst", "--sat", name}, dir.path());
        // The list was read and the argument is at fault, hence 2; an unreadable list gives 1.
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, message);
    }
}

// A name needs a list: with none to be found, the run says so.
TEST_F(SatelliteNames, ANameWithoutAListToFindItInIsAnError) {
    // sats.lst is present and has the name, yet the run must not fall back on it.
    const ProgramRun run = aim({"--site", "51.4779,-0.0015", "--declination", "0", "--list", "missing.lst", "--sat",
                                "astra 2f"},
                               dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "veldaro-aim: missing.lst: cannot open: No such file or directory\n");
}

}  // namespace
}  // namespace veldaro::aim
