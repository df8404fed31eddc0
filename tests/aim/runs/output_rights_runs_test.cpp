// An output replaces a file only where the user could have written it with
// the shell's `>`: the real binary run as root and, through setpriv, as the
// unprivileged user nobody, beside the shell's own `>` as the same user,
// which is where the expected outcome comes from. A file is never taken
// from its owner nor split from its other names, and another user's link
// in a sticky folder anyone may write is not followed (the rule of the
// kernel's protected_symlinks, kept whether or not the system turns it on).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"
#include "support/real_tool.hpp"

namespace {

using veldaro::aim::testing::aim;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::run_tool;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace fs = std::filesystem;

constexpr const char* XML_START = "<?xml";
// Debian's unprivileged user and group (base-passwd), on every machine.
constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;

std::vector<std::string> chart_arguments(const fs::path& path) {
    return {"--site", "35,-106", "--declination", "0", "--sat", "101W", "--svg", path.string()};
}

// `arguments` run as nobody:nogroup with no other groups.
ProgramRun as_nobody(std::vector<std::string> arguments, const fs::path& directory) {
    arguments.insert(arguments.begin(), {"--reuid=nobody", "--regid=nogroup", "--clear-groups"});
    return run_tool("setpriv", "util-linux", arguments, directory);
}

// The binary copied where nobody may run it, whatever the checkout's
// folders allow; the run needs none of its data files.
ProgramRun chart_as_nobody(const fs::path& path) {
    const fs::path binary = path.parent_path() / "veldaro-aim";
    fs::copy_file(VELDARO_AIM_BINARY, binary, fs::copy_options::overwrite_existing);
    fs::permissions(binary, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                fs::perms::group_read | fs::perms::others_read);
    std::vector<std::string> arguments = chart_arguments(path);
    arguments.insert(arguments.begin(), binary.string());
    const ProgramRun run = as_nobody(arguments, path.parent_path());
    fs::remove(binary);
    return run;
}

// The shell's own `>` of the same user: what the user could have done.
ProgramRun shell_redirect_as_nobody(const fs::path& path) {
    return as_nobody({"sh", "-c", "printf new > \"$0\"", path.string()}, path.parent_path());
}

struct stat about(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// A folder nobody may enter and write in, as /tmp is: sticky, anyone's.
fs::path open_folder(const TempDirectory& dir) {
    EXPECT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const fs::path folder = dir.path() / "shared";
    fs::create_directory(folder);
    EXPECT_EQ(::chmod(folder.c_str(), 01777), 0);
    return folder;
}

// Files nobody may not write, though the folder would take the rename the
// writer used to do: the shell refuses them, and so does veldaro-aim, with
// the file as it was.
TEST(OutputRightsRuns, AFileTheUserMayNotWriteIsRefusedAsTheShellRefusesIt) {
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
    };
    for (const Case& c : {Case{"the user's own file of mode 444", NOBODY, 0444},
                          Case{"root's file of mode 644", 0, 0644}}) {
        SCOPED_TRACE(c.what);
        const TempDirectory dir;
        const fs::path folder = open_folder(dir);
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);  // not sticky: anyone may rename in it
        const fs::path chart = folder / "sky.svg";
        write_file(chart, "old");
        ASSERT_EQ(::chown(chart.c_str(), c.owner, c.owner == 0 ? 0 : NOGROUP), 0);
        ASSERT_EQ(::chmod(chart.c_str(), c.mode), 0);
        const ProgramRun shell = shell_redirect_as_nobody(chart);
        EXPECT_NE(shell.exit_status, 0);
        EXPECT_NE(shell.err.find("Permission denied"), std::string::npos) << shell.err;
        const ProgramRun run = chart_as_nobody(chart);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, "veldaro-aim: " + chart.string() + ": cannot write: Permission denied\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(read_file(chart), "old");
        EXPECT_EQ(about(chart).st_uid, c.owner);
        EXPECT_EQ(fs::directory_iterator(folder)->path(), chart);  // no temporary left either
    }
}

// Root replaces another user's file through a temporary file, which it
// gives the old file's owner, group and bits: a new inode, the same owner.
TEST(OutputRightsRuns, AReplacedFileKeepsItsOwnerAndGroup) {
    const TempDirectory dir;
    const fs::path chart = dir.path() / "sky.svg";
    write_file(chart, "old");
    ASSERT_EQ(::chown(chart.c_str(), NOBODY, NOGROUP), 0);
    ASSERT_EQ(::chmod(chart.c_str(), 0640), 0);
    const ino_t before = about(chart).st_ino;
    const ProgramRun run = aim(chart_arguments(chart), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(read_file(chart).starts_with(XML_START));
    const struct stat after = about(chart);
    EXPECT_NE(after.st_ino, before);
    EXPECT_EQ(after.st_uid, NOBODY);
    EXPECT_EQ(after.st_gid, NOGROUP);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
}

// nobody may write root's file of mode 666 (the shell's `>` does) but may
// not give a new file root as its owner: the file is written in place, and
// stays root's.
TEST(OutputRightsRuns, AFileWhoseOwnerANewFileCannotKeepIsWrittenInPlace) {
    const TempDirectory dir;
    const fs::path folder = open_folder(dir);
    const fs::path chart = folder / "sky.svg";
    write_file(chart, "an old text longer than nothing");
    ASSERT_EQ(::chmod(chart.c_str(), 0666), 0);
    const ino_t before = about(chart).st_ino;
    const ProgramRun run = chart_as_nobody(chart);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::string text = read_file(chart);
    EXPECT_TRUE(text.starts_with(XML_START));
    EXPECT_TRUE(text.ends_with("</svg>\n"));
    const struct stat after = about(chart);
    EXPECT_EQ(after.st_ino, before);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
}

// Both names of a file with two hard links read the new text: one file.
TEST(OutputRightsRuns, AFileWithAnotherHardLinkIsWrittenInPlaceNotSplit) {
    const TempDirectory dir;
    const fs::path chart = dir.path() / "sky.svg";
    const fs::path other = dir.path() / "kept-copy.svg";
    write_file(chart, "old");
    fs::create_hard_link(chart, other);
    const ProgramRun run = aim(chart_arguments(chart), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(read_file(chart).starts_with(XML_START));
    EXPECT_EQ(read_file(other), read_file(chart));
    EXPECT_EQ(about(other).st_ino, about(chart).st_ino);
    EXPECT_EQ(about(chart).st_nlink, 2u);
}

// nobody plants a link to root's file in a sticky folder anyone may write;
// root's run does not follow it (before any work, so nothing is written),
// and a link root made there itself is followed as any other.
TEST(OutputRightsRuns, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
    const TempDirectory dir;
    const fs::path folder = open_folder(dir);
    const fs::path target = dir.path() / "roots-file";
    write_file(target, "root's own text");
    const fs::path planted = folder / "sky.svg";
    const ProgramRun plant = as_nobody({"ln", "-s", target.string(), planted.string()}, folder);
    ASSERT_EQ(plant.exit_status, 0) << plant.err;
    ASSERT_EQ(about(planted).st_uid, NOBODY);
    const ProgramRun run = aim(chart_arguments(planted), dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "veldaro-aim: " + planted.string() + ": cannot write: Permission denied: " + planted.string() +
                           " is another user's symbolic link in a sticky folder anyone may write; it is not followed "
                           "(as the kernel's protected_symlinks refuses); remove it or name its file\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_file(target), "root's own text");
    EXPECT_TRUE(fs::is_symlink(planted));

    const fs::path own = folder / "own.svg";
    fs::create_symlink(target, own);
    const ProgramRun followed = aim(chart_arguments(own), dir.path());
    ASSERT_EQ(followed.exit_status, 0) << followed.err;
    EXPECT_TRUE(read_file(target).starts_with(XML_START));
}

}  // namespace
