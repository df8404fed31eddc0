// Batches long enough that the blocks in flight fill their bounded window
// many times over (about 74 sites a block with the shipped list), through
// the real binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::spread_sites;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

// Some 80 blocks: with 2 jobs the window (two blocks a job) fills again and
// again, with 15 many blocks finish while the oldest is still worked out.
TEST(BatchWindowRuns, EveryJobCountWritesWhatOneJobWrites) {
    TempDirectory dir;
    write_file(dir.path() / "sites.csv", spread_sites(0, 6000));
    const std::vector<std::string> args = {"--sites", "sites.csv", "--list", SHIPPED_LIST, "--format", "csv",
                                           "--declination", "1.5", "--jobs"};
    std::vector<std::string> one = args;
    one.push_back("1");
    const ProgramRun single = aim(one, dir.path());
    ASSERT_EQ(single.exit_status, 0) << single.err;
    ASSERT_EQ(std::count(single.out.begin(), single.out.end(), '\n'), 1 + 6000 * 111);
    for (const char* jobs : {"2", "15"}) {
        SCOPED_TRACE(jobs);
        std::vector<std::string> many = args;
        many.emplace_back(jobs);
        const ProgramRun run = aim(many, dir.path());
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_TRUE(run.out == single.out);  // 70 MB: compared whole, not printed
    }
}

// A bad line far past the first window: everything before it is written,
// in order and whole, and nothing after it.
TEST(BatchWindowRuns, ABadLineLateInTheBatchStopsItAfterAllBefore) {
    TempDirectory dir;
    const std::string good = spread_sites(0, 4000);
    write_file(dir.path() / "good.csv", good);
    write_file(dir.path() / "sites.csv", good + "WRONG,95,10,0\n" + spread_sites(4000, 1000));  // line 4001
    const std::vector<std::string> args = {"--list", SHIPPED_LIST, "--format", "csv", "--declination", "1.5"};
    std::vector<std::string> good_args = {"--sites", "good.csv", "--jobs", "1"};
    good_args.insert(good_args.end(), args.begin(), args.end());
    const ProgramRun before = aim(good_args, dir.path());
    ASSERT_EQ(before.exit_status, 0) << before.err;
    for (const char* jobs : {"1", "3", "15"}) {
        SCOPED_TRACE(jobs);
        std::vector<std::string> bad_args = {"--sites", "sites.csv", "--jobs", jobs};
        bad_args.insert(bad_args.end(), args.begin(), args.end());
        const ProgramRun run = aim(bad_args, dir.path());
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, "veldaro-aim: sites.csv:4001: row 4001 (WRONG): latitude '95': 95.0000 degrees is beyond 90; swapped? "
                           "column 3 holds '10': choose the columns with --columns name=1,lat=3,lon=2\n");
        EXPECT_TRUE(run.out == before.out) << run.out.size() << " bytes against " << before.out.size();
    }
}

}  // namespace
}  // namespace veldaro::aim
