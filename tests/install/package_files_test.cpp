// The files the Debian package adds from packaging/: the changelog, whose
// last entry must be the version being built, and the copyright file,
// which must carry the licence of LICENSE word for word and name files
// that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::testing {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_DIR = VELDARO_SOURCE_DIR;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Read by dpkg-parsechangelog, as Debian's tools read it.
TEST(PackageChangelog, TheLastEntryIsTheProjectsVersion) {
    const ProgramRun parsed = run_program(
        VELDARO_DPKG_PARSECHANGELOG, {"-l", (SOURCE_DIR / "packaging/changelog").string(), "-S", "Version"},
        SOURCE_DIR);
    ASSERT_EQ(parsed.exit_status, 0) << parsed.err;
    EXPECT_EQ(parsed.out, std::string(VELDARO_PROJECT_VERSION) + "\n");
}

// The body of the copyright file's stand-alone "License: Expat" paragraph
// (the one that starts with that line), as plain text: the leading blank
// of each line dropped, a "." line an empty one.
std::string expat_text_of_copyright() {
    std::string text;
    bool inside = false;
    std::string previous;
    for (const std::string& line : lines_of(read_file(SOURCE_DIR / "packaging/copyright"))) {
        if (inside && (line.empty() || line[0] != ' ')) break;
        if (inside) text += (line == " ." ? "" : line.substr(1)) + "\n";
        inside = inside || (line == "License: Expat" && previous.empty());
        previous = line;
    }
    return text;
}

TEST(PackageCopyright, CarriesTheLicenceOfLicenseWordForWord) {
    const std::string licence = read_file(SOURCE_DIR / "LICENSE");
    const std::size_t terms = licence.find("Permission is hereby granted");
    ASSERT_NE(terms, std::string::npos);
    EXPECT_EQ(expat_text_of_copyright(), licence.substr(terms));
    EXPECT_NE(licence.find("Copyright (c) 2026 the VELDARO developers"), std::string::npos);
}

// Each paragraph's "Files:" names files of the source tree (or "*").
TEST(PackageCopyright, NamesFilesThatExist) {
    int named = 0;
    for (const std::string& line : lines_of(read_file(SOURCE_DIR / "packaging/copyright"))) {
        if (!line.starts_with("Files: ")) continue;
        std::istringstream patterns(line.substr(7));
        for (std::string pattern; patterns >> pattern;) {
            if (pattern == "*") continue;
            EXPECT_TRUE(fs::is_regular_file(SOURCE_DIR / pattern)) << pattern;
            ++named;
        }
    }
    EXPECT_GT(named, 0) << "no file named apart from the project's own";
}

}  // namespace
}  // namespace veldaro::testing
