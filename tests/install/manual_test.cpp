// The manual pages as they are installed: groff and man format them without
// a warning, each has the usual sections in the usual order and gives the
// version the program itself shows, and veldaro-aim's page describes
// exactly the options its --help lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "aim/options/option_table.hpp"
#include "install/help_options.hpp"
#include "install/manual_options.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::testing {
namespace {

const std::filesystem::path MAN_DIR = VELDARO_MAN_DIR;
const std::vector<std::string> PAGES = {"veldaro.1", "veldaro-aim.1"};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The rendered page, as a reader sees it, without bold or underlining.
std::string rendered(const std::string& page) {
    const ProgramRun man = run_program("/usr/bin/env",
                                       {"MANWIDTH=80", "LC_ALL=C.UTF-8", VELDARO_MAN,
                                        "--warnings", "--local-file", (MAN_DIR / page).string()},
                                       MAN_DIR);
    EXPECT_EQ(man.exit_status, 0) << page;
    EXPECT_EQ(man.err, "") << page;
    std::string text;
    for (const char c : man.out) {
        if (c == '\b') {
            if (!text.empty()) text.pop_back();
        } else {
            text.push_back(c);
        }
    }
    return text;
}

TEST(ManualPage, GroffFindsNothingToWarnAbout) {
    for (const auto& page : PAGES) {
        SCOPED_TRACE(page);
        const ProgramRun groff =
            run_program(VELDARO_GROFF, {"-ww", "-z", "-man", (MAN_DIR / page).string()}, MAN_DIR);
        EXPECT_EQ(groff.exit_status, 0);
        EXPECT_EQ(groff.err, "");
    }
}

TEST(ManualPage, ManRendersItsNameAndTheInstalledListsPlace) {
    const std::string list = std::string(VELDARO_INSTALL_PREFIX) + "/share/veldaro/SATELLIT.LST";
    const std::pair<std::string, std::string> name_lines[] = {
        {"veldaro.1", "veldaro - informal satellite-dish site surveys, a text-mode dialogue"},
        {"veldaro-aim.1", "veldaro-aim - where to point a satellite dish, from the command line"},
    };
    for (const auto& [page, name_line] : name_lines) {
        SCOPED_TRACE(page);
        const std::string text = rendered(page);
        EXPECT_NE(text.find("NAME\n       " + name_line + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find(list), std::string::npos) << text;
        EXPECT_EQ(text.find('@'), std::string::npos) << "a placeholder left in:\n" << text;
    }
}

TEST(ManualPage, HasTheUsualSectionsInOrder) {
    const std::vector<std::string> usual = {"NAME",        "SYNOPSIS",    "DESCRIPTION", "OPTIONS", "FILES",
                                            "ENVIRONMENT", "EXIT STATUS", "EXAMPLES",    "SEE ALSO"};
    for (const auto& page : PAGES) {
        SCOPED_TRACE(page);
        std::vector<std::string> sections;
        for (const auto& line : lines_of(read_file(MAN_DIR / page))) {
            if (line.rfind(".SH ", 0) == 0) sections.push_back(line.substr(4));
        }
        EXPECT_EQ(sections, usual);
    }
}

// The version on veldaro's title screen: the program takes no --version.
std::string title_screen_version() {
    TempDirectory directory;
    const ProgramRun run = run_program(VELDARO_BINARY, {}, directory.path());
    const std::size_t at = run.out.find("Version ");
    EXPECT_NE(at, std::string::npos) << run.out;
    if (at == std::string::npos) return "";
    const std::size_t begin = at + 8;
    return run.out.substr(begin, run.out.find_first_of(" \r\n", begin) - begin);
}

std::string header_line(const std::string& page) {
    for (const auto& line : lines_of(plain_hyphens(read_file(MAN_DIR / page)))) {
        if (line.rfind(".TH ", 0) == 0) return line;
    }
    return "";
}

TEST(ManualPage, GivesTheVersionTheProgramShows) {
    const std::string veldaro = title_screen_version();
    ASSERT_FALSE(veldaro.empty());
    EXPECT_NE(header_line("veldaro.1").find("\"veldaro " + veldaro + "\""), std::string::npos)
        << header_line("veldaro.1");

    const ProgramRun aim = run_program(VELDARO_AIM_BINARY, {"--version"}, MAN_DIR);
    ASSERT_EQ(aim.exit_status, 0);
    const std::string aim_version = aim.out.substr(0, aim.out.find('\n'));
    EXPECT_NE(header_line("veldaro-aim.1").find("\"" + aim_version + "\""), std::string::npos)
        << header_line("veldaro-aim.1") << " against " << aim_version;
}

// The long options named on the tag lines (the line after each .TP) of the
// page's OPTIONS section.
std::set<std::string> page_options(const std::string& page) {
    std::set<std::string> options;
    bool in_options = false, tag_line = false;
    for (const auto& line : lines_of(plain_hyphens(read_file(MAN_DIR / page)))) {
        if (line.rfind(".SH ", 0) == 0) in_options = line == ".SH OPTIONS";
        if (!in_options) continue;
        if (tag_line) {
            for (std::size_t at = line.find("--"); at != std::string::npos; at = line.find("--", at + 2)) {
                const std::size_t end = line.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
                options.insert(line.substr(at, end - at));
            }
        }
        tag_line = line == ".TP";
    }
    return options;
}

TEST(ManualPage, DescribesEveryOptionOfTheHelpAndNoOther) {
    const std::set<std::string> help = help_long_options();
    ASSERT_TRUE(help.contains("--site"));
    EXPECT_EQ(page_options("veldaro-aim.1"), help);
}

// The section is made from the table of options: each option in the
// table's order under its group's heading, its tag naming it and its value,
// its paragraphs the table's own, word for word.
TEST(ManualPage, TheOptionsAreTheTableOfOptions) {
    const std::vector<ManualOption> page = manual_options(MAN_DIR / "veldaro-aim.1");
    const auto rows = veldaro::aim::option_rows();
    ASSERT_EQ(page.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(std::string(row.names));
        EXPECT_EQ(page[i].group, veldaro::aim::group_heading(row.group));
        EXPECT_NE(page[i].tag.find(row.long_name()), std::string::npos) << page[i].tag;
        EXPECT_NE(page[i].tag.find(row.value), std::string::npos) << page[i].tag;
        EXPECT_EQ(page[i].paragraph, row.manual);
    }
}

TEST(ManualPage, VeldaroTakesNoArguments) {
    EXPECT_EQ(page_options("veldaro.1"), std::set<std::string>{});
    const auto lines = lines_of(read_file(MAN_DIR / "veldaro.1"));
    const auto synopsis = std::find(lines.begin(), lines.end(), ".SH SYNOPSIS");
    ASSERT_NE(synopsis, lines.end());
    EXPECT_EQ(*std::next(synopsis), ".B veldaro");
    EXPECT_EQ(*std::next(synopsis, 2), ".SH DESCRIPTION");
}

}  // namespace
}  // namespace veldaro::testing
