// A batch of a million sites written to a file and stopped by SIGTERM,
// SIGINT or SIGHUP at many moments (each once the file has reached a given
// size): the file always ends at a whole row, holds the first sites in
// their order, and the status is 128 + the signal's number; a reader that
// goes away ends it by SIGPIPE.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"
#include "support/real_tool.hpp"
#include "support/running_binary.hpp"

extern char** environ;

namespace {

using veldaro::aim::testing::lines_of;
using veldaro::testing::read_file;
using veldaro::testing::RunningBinary;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace fs = std::filesystem;

constexpr int SITES = 1000000;

// Site i is "s<i>", spread over the globe.
std::string million_sites() {
    std::string text;
    text.reserve(std::size_t{SITES} * 24);
    for (int i = 0; i < SITES; ++i) {
        text += 's' + std::to_string(i) + ',' + std::to_string(i % 170 - 85) + ".5," + std::to_string(i % 350 - 175) +
                ".25\n";
    }
    return text;
}

// The batch with its standard output on the descriptor `out`; its pid.
pid_t start_batch(const fs::path& sites, int out, const std::string& jobs) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, out, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::vector<std::string> args = {VELDARO_AIM_BINARY, "--sites", sites.string(), "--declination", "0",
                                           "--sat", "101W", "--format", "csv", "--jobs", jobs};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, VELDARO_AIM_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed == 0 ? pid : -1;
}

// The exit status, 1000 + the signal for a child killed by one, or -1 when
// it has not ended in ten seconds (it hangs).
int exit_status_of(pid_t pid) {
    int status = 0;
    const bool ended = RunningBinary::wait_until([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

class StopRuns : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        directory_ = new TempDirectory;
        write_file(sites(), million_sites());
    }
    static void TearDownTestSuite() {
        delete directory_;
        directory_ = nullptr;
    }
    static fs::path sites() { return directory_->path() / "sites.csv"; }
    static fs::path out() { return directory_->path() / "out.csv"; }

    // Stops the batch once its file holds `bytes`; the exit status.
    static int stopped_at(std::uintmax_t bytes, int signal, const std::string& jobs) {
        const int file = ::open(out().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const pid_t pid = start_batch(sites(), file, jobs);
        ::close(file);
        if (pid < 0) return -1;
        RunningBinary::wait_until([&] {
            std::error_code ec;
            return fs::file_size(out(), ec) >= bytes;
        });
        ::kill(pid, signal);
        return exit_status_of(pid);
    }

private:
    static TempDirectory* directory_;
};

TempDirectory* StopRuns::directory_ = nullptr;

// The header, then rows of sites s0, s1, ... in order, each whole: as many
// fields as the header, ending with a line feed.
void expect_whole_rows(const std::string& csv) {
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv.back(), '\n');
    const std::vector<std::string> lines = lines_of(csv);
    const auto fields = [](const std::string& line) { return std::count(line.begin(), line.end(), ',') + 1; };
    const auto header_fields = fields(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ASSERT_EQ(fields(lines[i]), header_fields) << "row " << i << ": " << lines[i];
        ASSERT_TRUE(lines[i].starts_with('s' + std::to_string(i - 1) + ',')) << "row " << i << ": " << lines[i];
    }
}

TEST_F(StopRuns, SigtermAtManyMomentsLeavesWholeRowsAndStatus143) {
    for (std::uintmax_t moment = 1; moment <= 10; ++moment) {
        SCOPED_TRACE(moment);
        // From 0.7 MB to 28 MB written, each at a different point of a block.
        const std::uintmax_t bytes = moment * moment * 277777 + 411111;
        EXPECT_EQ(stopped_at(bytes, SIGTERM, moment % 2 == 0 ? "1" : "4"), 128 + SIGTERM);
        expect_whole_rows(read_file(out()));
    }
}

TEST_F(StopRuns, SigintAndSighupEndTheSameWayWithTheirNumbers) {
    for (const int signal : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EQ(stopped_at(5000000, signal, "3"), 128 + signal);
        expect_whole_rows(read_file(out()));
    }
}

// A reader that stopped reading: the write under way when SIGTERM comes
// cannot finish, and the run ends anyway, as 143, instead of waiting on it.
TEST_F(StopRuns, SigtermEndsARunWhoseReaderStoppedReading) {
    int pipe_ends[2];
    ASSERT_EQ(::pipe2(pipe_ends, O_CLOEXEC), 0);
    const pid_t pid = start_batch(sites(), pipe_ends[1], "2");
    ::close(pipe_ends[1]);
    ASSERT_GT(pid, 0);
    // Filled up to its last, partly used pages: the writer waits for room.
    const bool pipe_filled = RunningBinary::wait_until([&] {
        int unread = 0;
        return ::ioctl(pipe_ends[0], FIONREAD, &unread) == 0 && unread >= ::fcntl(pipe_ends[0], F_GETPIPE_SZ) / 2;
    });
    EXPECT_TRUE(pipe_filled);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(exit_status_of(pid), 128 + SIGTERM);
    ::close(pipe_ends[0]);
}

// A reader that goes away, as `| head` does: the batch ends by SIGPIPE, as
// every tool of a pipeline does, which the shell reports as 128 + 13.
TEST_F(StopRuns, AReaderThatGoesAwayEndsTheBatchWithStatus141) {
    const std::string command = "set -o pipefail; \"$0\" --sites '" + sites().string() +
                                "' --declination 0 --sat 101W --format csv | head -n 2 > /dev/null";
    const veldaro::testing::ProgramRun shell =
        veldaro::testing::run_tool("bash", "bash", {"-c", command, VELDARO_AIM_BINARY}, sites().parent_path());
    EXPECT_EQ(shell.exit_status, 128 + SIGPIPE);
    EXPECT_EQ(shell.err, "");
}

}  // namespace
