// A batch sharded over processes with GNU parallel, as docs/scaling.md
// shows it: the real binary in each shard, the real parallel and bash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/column_names.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::spread_sites;
using veldaro::testing::ProgramRun;
using veldaro::testing::run_program;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace columns = veldaro::aim::testing::columns;

const std::string OUTPUT_HEADER = columns::csv_heading();

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The shards' command: each shard is a sites file of its own, header first.
std::string shard_command() {
    return quoted(VELDARO_AIM_BINARY) + " --sites - --list " + quoted(SHIPPED_LIST) +
           " --format csv --date 2026-07-01 --jobs 1";
}

// parallel cuts the input at line ends into blocks of about 20 kB (here a few
// hundred sites, so several shards) and gives each the header line.
std::string parallel_part() {
    return quoted(VELDARO_PARALLEL) + " --pipe --keep-order --header : --block 20k -j 4 " +
           shard_command() + " <sites.csv";
}

// Every shard's output starts with the csv header; only the first is kept.
constexpr const char* FIRST_HEADER_ONLY = " | awk 'NR == 1 || $0 != header; NR == 1 { header = $0 }'";

ProgramRun shell(const std::string& pipeline, const TempDirectory& dir) {
    return run_program(VELDARO_BASH, {"-o", "pipefail", "-c", pipeline}, dir.path());
}

std::string sites_file(int count) { return "name,latitude,longitude,height_m\n" + spread_sites(0, count); }

TEST(ShardedRuns, GiveTheSingleRunsOutputByteForByteWithOneHeader) {
    TempDirectory dir;
    write_file(dir.path() / "sites.csv", sites_file(4000));
    const ProgramRun single =
        aim({"--sites", "sites.csv", "--list", SHIPPED_LIST, "--format", "csv", "--date", "2026-07-01"}, dir.path());
    ASSERT_EQ(single.exit_status, 0) << single.err;
    ASSERT_EQ(lines_of(single.out).size(), 1 + 4000 * 111u);

    // The premise: the input really was cut into several shards, each with its header.
    const ProgramRun shards = shell(parallel_part(), dir);
    ASSERT_EQ(shards.exit_status, 0) << shards.err;
    const std::vector<std::string> shard_lines = lines_of(shards.out);
    EXPECT_GE(std::count(shard_lines.begin(), shard_lines.end(), OUTPUT_HEADER), 4);

    const ProgramRun sharded = shell(parallel_part() + FIRST_HEADER_ONLY, dir);
    ASSERT_EQ(sharded.exit_status, 0) << sharded.err;
    EXPECT_TRUE(sharded.out == single.out) << "the sharded output differs from the single run's";
}

// A bad line in one shard fails the whole run with the shard's message (its
// line counted within the shard), after the records before it, as one run
// would have written them. The other shards still run: parallel's --halt
// would stop them, but "now" drops the failed shard's message and "soon"
// leaves parallel 20221122 waiting for ever on the rest of its input.
TEST(ShardedRuns, ABadLineInAShardFailsTheRunAfterTheRecordsBeforeIt) {
    TempDirectory dir;
    const std::string good = sites_file(2000);
    write_file(dir.path() / "sites.csv", good + "WRONG,95,-106,0\n" + good.substr(good.find('\n') + 1));
    const ProgramRun single =
        aim({"--sites", "sites.csv", "--list", SHIPPED_LIST, "--format", "csv", "--date", "2026-07-01"}, dir.path());
    ASSERT_NE(single.exit_status, 0);
    ASSERT_EQ(lines_of(single.out).size(), 1 + 2000 * 111u);

    const ProgramRun sharded = shell(parallel_part() + FIRST_HEADER_ONLY, dir);
    EXPECT_NE(sharded.exit_status, 0);
    EXPECT_NE(sharded.err.find("latitude '95': 95.0000 degrees is beyond 90"), std::string::npos) << sharded.err;
    EXPECT_TRUE(sharded.out.starts_with(single.out)) << "records before the bad line are missing";
}

}  // namespace
}  // namespace veldaro::aim
