// An output never takes a file the run reads, nor another output's file:
// each is refused before anything is read or written (exit status 2),
// naming both options, and every file is left as it was. The same file is
// found by device and inode (another path to it, a hard link of it) or,
// for a file not there yet, by its normalised path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"

namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::SOURCE;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace fs = std::filesystem;

const std::vector<std::string> SITE = {"--site", "35,-106", "--declination", "0", "--sat", "101W"};

// Each file of the directory and its bytes.
std::vector<std::pair<std::string, std::string>> contents_of(const fs::path& directory) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        if (entry.is_regular_file()) files.emplace_back(entry.path().string(), read_file(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FileClashesRuns, AnOutputNamingAFileTheRunReadsOrAnotherOutputsIsRefused) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string read = "; name another file for it";
    const std::string own = "; give each output a file of its own";
    const Case cases[] = {
        {{"--svg", "SATELLIT.LST"}, "--svg SATELLIT.LST: that is the file the run reads as its satellite list" + read},
        {{"--list", "my.lst", "--kml", "my.lst"}, "--kml my.lst: that is the file --list reads" + read},
        {{"--horizon", "sky.txt", "--svg", "sky.txt"}, "--svg sky.txt: that is the file --horizon reads" + read},
        {{"--horizon", "sky.txt", "--report", "sub/../sky.txt"},
         "--report sub/../sky.txt: that is the file --horizon reads" + read},
        {{"--horizon", "sky.txt", "--svg", "hard-link.txt"},
         "--svg hard-link.txt: that is the file --horizon reads" + read},
        {{"--pol-offsets", "po.txt", "--kml", "po.txt"}, "--kml po.txt: that is the file --pol-offsets reads" + read},
        {{"--elements", "geo.tle", "--svg", "geo.tle"}, "--svg geo.tle: that is the file --elements reads" + read},
        {{"--svg", "out", "--kml", "out"}, "--kml out: that is the file --svg out writes" + own},
        {{"--svg", "out", "--report", "./sub/../out"}, "--report ./sub/../out: that is the file --svg out writes" + own},
        {{"--kml", "sky.txt", "--report", "hard-link.txt"},
         "--report hard-link.txt: that is the file --kml sky.txt writes" + own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const TempDirectory dir;
        fs::copy_file(SHIPPED_LIST, dir.path() / "SATELLIT.LST");
        fs::copy_file(SHIPPED_LIST, dir.path() / "my.lst");
        fs::create_directory(dir.path() / "sub");
        write_file(dir.path() / "sky.txt", "0,5\n180,5\n");
        fs::create_hard_link(dir.path() / "sky.txt", dir.path() / "hard-link.txt");
        write_file(dir.path() / "po.txt", "101W,2\n");
        fs::copy_file(SOURCE / "tests/aim/data/sgp4_reference.tle", dir.path() / "geo.tle");
        const auto before = contents_of(dir.path());
        const ProgramRun run = aim(with(SITE, c.arguments), dir.path());
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "veldaro-aim: " + c.message + "\n");
        EXPECT_EQ(contents_of(dir.path()), before);
    }
}

// The same files apart are written: the check is of files, not of words.
TEST(FileClashesRuns, OutputsOfTheirOwnBesideTheInputsAreWritten) {
    const TempDirectory dir;
    fs::copy_file(SHIPPED_LIST, dir.path() / "SATELLIT.LST");
    write_file(dir.path() / "sky.txt", "0,5\n180,5\n");
    const ProgramRun run = aim(
        with(SITE, {"--horizon", "sky.txt", "--svg", "sky.svg", "--kml", "sky.kml", "--report", "sky.html"}), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(read_file(dir.path() / "sky.txt"), "0,5\n180,5\n");
    for (const char* made : {"sky.svg", "sky.kml", "sky.html"}) EXPECT_TRUE(fs::is_regular_file(dir.path() / made));
}

}  // namespace
