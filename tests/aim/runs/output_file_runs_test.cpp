// Where `--svg PATH` writes, for each kind of PATH, with the real binary:
// a regular file and a new name are replaced through a temporary file
// (their permission bits kept), a symbolic link's file is replaced and the
// link stays, a FIFO and a device are written in place and never replaced,
// and "-" is standard output. A stop during the write leaves no temporary
// file behind.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "aim/aim_runs.hpp"
#include "aim/output/output_file.hpp"
#include "aim/output/stop_signals.hpp"
#include "support/file_fixtures.hpp"
#include "support/running_binary.hpp"

namespace {

using veldaro::aim::testing::aim;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::run_in_child;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace fs = std::filesystem;

constexpr const char* XML_START = "<?xml";

ProgramRun chart_to(const fs::path& path) {
    return aim({"--site", "35,-106", "--declination", "0", "--sat", "101W", "--svg", path.string()}, path.parent_path());
}

// Everything in the directory: a temporary file left behind shows here.
std::vector<std::string> names_in(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t permission_bits(const fs::path& path) {
    struct stat about {};
    EXPECT_EQ(::stat(path.c_str(), &about), 0);
    return about.st_mode & 07777;
}

TEST(OutputFileRuns, AnExistingFileIsReplacedKeepingItsPermissionBits) {
    const TempDirectory dir;
    const fs::path chart = dir.path() / "sky.svg";
    write_file(chart, "old");
    ASSERT_EQ(::chmod(chart.c_str(), 0640), 0);
    const ProgramRun run = chart_to(chart);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(read_file(chart).starts_with(XML_START));
    EXPECT_EQ(permission_bits(chart), 0640u);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"sky.svg"});
}

TEST(OutputFileRuns, ASymbolicLinksFileIsReplacedAndTheLinkStays) {
    const TempDirectory dir;
    fs::create_directory(dir.path() / "charts");
    const fs::path target = dir.path() / "charts" / "site.svg";
    write_file(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const fs::path link = dir.path() / "latest.svg";
    fs::create_symlink("charts/site.svg", link);
    const ProgramRun run = chart_to(link);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "charts/site.svg");
    EXPECT_TRUE(read_file(target).starts_with(XML_START));
    EXPECT_EQ(permission_bits(target), 0600u);
    EXPECT_EQ(names_in(dir.path() / "charts"), std::vector<std::string>{"site.svg"});
}

TEST(OutputFileRuns, ALinkToNoFileYetGetsItsFileMade) {
    const TempDirectory dir;
    const fs::path link = dir.path() / "latest.svg";
    fs::create_symlink("made.svg", link);
    const ProgramRun run = chart_to(link);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(read_file(dir.path() / "made.svg").starts_with(XML_START));
}

TEST(OutputFileRuns, AFifoIsWrittenInPlaceAndStaysAFifo) {
    const TempDirectory dir;
    const fs::path fifo = dir.path() / "chart.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = read_file(fifo); });
    const ProgramRun run = chart_to(fifo);
    reader.join();
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(received.starts_with(XML_START));
    EXPECT_TRUE(received.ends_with("</svg>\n"));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"chart.fifo"});
}

// The picture alone: the table is not written after it.
TEST(OutputFileRuns, DashIsStandardOutputInPlaceOfTheTable) {
    const TempDirectory dir;
    const ProgramRun run =
        aim({"--site", "35,-106", "--declination", "0", "--sat", "101W", "--svg", "-"}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(XML_START));
    EXPECT_EQ(run.out.find("</svg>\n"), run.out.size() - 7);
    EXPECT_TRUE(names_in(dir.path()).empty());
}

// /dev/null's numbers on Linux (Documentation/admin-guide/devices.txt: char 1, 3).
constexpr unsigned NULL_MAJOR = 1, NULL_MINOR = 3;

TEST(OutputFileRuns, ADeviceNodeIsWrittenAndNeverReplaced) {
    const TempDirectory dir;
    const fs::path devices = dir.path() / "devices";
    fs::create_directory(devices);
    constexpr int NO_NAMESPACE = 77;
    const int outcome = run_in_child([&devices] {
        // A private tmpfs: the node made for the test is nobody else's.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", devices.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return NO_NAMESPACE;
        }
        const fs::path node = devices / "null";
        if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(NULL_MAJOR, NULL_MINOR)) != 0) return NO_NAMESPACE;
        const ProgramRun run = chart_to(node);
        struct stat after {};
        const bool still_the_device = ::lstat(node.c_str(), &after) == 0 && S_ISCHR(after.st_mode) &&
                                      major(after.st_rdev) == NULL_MAJOR && minor(after.st_rdev) == NULL_MINOR;
        const bool nothing_else = names_in(devices) == std::vector<std::string>{"null"};
        if (run.exit_status != 0) return 1;
        return still_the_device && nothing_else ? 0 : 2;
    });
    if (outcome == NO_NAMESPACE) GTEST_SKIP() << "no mount namespace in which to make a device node";
    EXPECT_EQ(outcome, 0);
}

TEST(OutputFileRuns, ADirectoryIsRefusedNamingThePath) {
    const TempDirectory dir;
    fs::create_directory(dir.path() / "charts");
    const ProgramRun run = chart_to(dir.path() / "charts");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "veldaro-aim: " + (dir.path() / "charts").string() + ": cannot write: Is a directory\n");
}

// The writer in a child of its own, stopped by SIGTERM once its temporary
// file is seen: the child ends as 128 + 15, with the old file as it was or
// (when the stop came after the rename) whole, and no temporary file left.
// The text is large so that the write lasts long enough to be caught in.
TEST(OutputFileRuns, AStopDuringTheWriteRemovesTheTemporaryFile) {
    const TempDirectory dir;
    const fs::path chart = dir.path() / "sky.svg";
    write_file(chart, "old");
    const std::string text(std::size_t{128} << 20, 'x');
    bool caught_in_the_write = false;
    for (int attempt = 0; attempt < 5 && !caught_in_the_write; ++attempt) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            veldaro::aim::catch_stop_signals();
            veldaro::aim::write_file_whole(chart.string(), text);
            ::_exit(0);
        }
        caught_in_the_write = veldaro::testing::RunningBinary::wait_until(
            [&] { return names_in(dir.path()).size() > 1; }, std::chrono::seconds(5));
        ::kill(pid, SIGTERM);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0) caught_in_the_write = false;  // done before the stop: try again
        else EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"sky.svg"});
        const std::uintmax_t size = fs::file_size(chart);
        EXPECT_TRUE(size == 3 || size == text.size()) << size;
    }
    EXPECT_TRUE(caught_in_the_write);
}

}  // namespace
