// The build's own install rules, run into a temporary prefix that is then
// moved elsewhere: every file lands in its place, and both installed
// programs work from the moved copy, veldaro-aim finding its list and its
// magnetic model by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "install/manual_options.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"
#include "whole_run/expected_report.hpp"

namespace veldaro::testing {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_DIR = VELDARO_SOURCE_DIR;

class RelocatedInstall : public ::testing::Test {
protected:
    void SetUp() override {
        const ProgramRun install = run_program(
            VELDARO_CMAKE, {"--install", VELDARO_BUILD_DIR, "--prefix", first.string()}, directory.path());
        ASSERT_EQ(install.exit_status, 0) << install.out << install.err;
        fs::create_directories(prefix.parent_path());
        fs::rename(first, prefix);
        fs::create_directory(work);
    }

    TempDirectory directory;
    // Where the install is made, and where it is moved to.
    const fs::path first = directory.path() / "first";
    const fs::path prefix = directory.path() / "moved" / "elsewhere";
    // An empty folder to run the programs in.
    const fs::path work = directory.path() / "work";
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The fields of a csv line without quotes, an empty last one included.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (std::size_t comma; (comma = line.find(',', begin)) != std::string::npos; begin = comma + 1) {
        fields.push_back(line.substr(begin, comma - begin));
    }
    fields.push_back(line.substr(begin));
    return fields;
}

// The names in the shipped list, read the plain way: each record is a
// position, a comma and a name (no name in it is quoted).
std::vector<std::string> shipped_names() {
    std::vector<std::string> names;
    for (const auto& line : lines_of(read_file(SOURCE_DIR / "data/SATELLIT.LST"))) {
        names.push_back(line.substr(line.find(',') + 1));
    }
    return names;
}

TEST_F(RelocatedInstall, PutsEachFileInItsPlace) {
    const std::set<std::string> expected = {
        "bin/veldaro",
        "bin/veldaro-aim",
        "share/veldaro/SATELLIT.LST",
        "share/veldaro/wmm2025.wmm",
        "share/veldaro/wmm2025.wmm.cof",
        "share/man/man1/veldaro.1",
        "share/man/man1/veldaro-aim.1",
        "share/doc/veldaro/README.md",
        "share/doc/veldaro/LICENSE",
        "share/doc/veldaro/data-sources.md",
        "share/bash-completion/completions/veldaro-aim",
    };
    std::set<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (!entry.is_directory()) installed.insert(fs::relative(entry.path(), prefix).string());
    }
    EXPECT_EQ(installed, expected);
    for (const char* program : {"bin/veldaro", "bin/veldaro-aim"}) {
        EXPECT_NE(fs::status(prefix / program).permissions() & fs::perms::others_exec, fs::perms::none) << program;
    }
    EXPECT_EQ(read_file(prefix / "share/veldaro/SATELLIT.LST"), read_file(SOURCE_DIR / "data/SATELLIT.LST"));
    EXPECT_EQ(read_file(prefix / "share/doc/veldaro/LICENSE"), read_file(SOURCE_DIR / "LICENSE"));
    EXPECT_EQ(read_file(prefix / "share/bash-completion/completions/veldaro-aim"),
              read_file(VELDARO_COMPLETION));
}

TEST_F(RelocatedInstall, PagesNameThePlacesInstalledInto) {
    for (const char* page : {"veldaro.1", "veldaro-aim.1"}) {
        SCOPED_TRACE(page);
        const std::string text = read_file(prefix / "share/man/man1" / page);
        EXPECT_NE(text.find(".I " + (first / "share/veldaro/SATELLIT.LST").string() + "\n"), std::string::npos);
        EXPECT_NE(text.find(".I " + (first / "share/doc/veldaro/README.md").string() + "\n"), std::string::npos);
        EXPECT_EQ(text.find('@'), std::string::npos) << "a placeholder left in";
    }
}

// The installed page's options are the build's page's, which
// ManualPage.TheOptionsAreTheTableOfOptions holds to the table.
TEST_F(RelocatedInstall, PageGivesTheOptionsOfTheBuildsPage) {
    const std::vector<ManualOption> built =
        manual_options(fs::path(VELDARO_MAN_DIR) / "veldaro-aim.1");
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(manual_options(prefix / "share/man/man1/veldaro-aim.1"), built);
}

// NOAA's test value for the World Magnetic Model 2025: at 50 S 103 W, 3 km
// up, at 2025.0 the declination is 27.96 degrees east.
TEST_F(RelocatedInstall, AimFindsTheInstalledListAndModel) {
    const ProgramRun aim = run_program(
        prefix / "bin/veldaro-aim", {"--site", "-50,-103", "--height", "3000", "--date", "2025.0", "--format", "csv"},
        work);
    ASSERT_EQ(aim.exit_status, 0) << aim.err;
    EXPECT_EQ(aim.err, "");
    const auto lines = lines_of(aim.out);
    ASSERT_FALSE(lines.empty());
    const auto header = fields_of(lines.front());
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    ASSERT_LT(column("satellite"), header.size());
    ASSERT_LT(column("declination"), header.size());

    std::vector<std::string> names;
    for (auto row = std::next(lines.begin()); row != lines.end(); ++row) {
        const auto fields = fields_of(*row);
        ASSERT_EQ(fields.size(), header.size()) << *row;
        EXPECT_EQ(fields[column("declination")], "27.96") << *row;
        names.push_back(fields[column("satellite")]);
    }
    EXPECT_EQ(names, shipped_names());
}

// Without its magnetic model the installed program says where it looked and
// what to type instead, and reads no further (a data error: status 1); a
// declination typed in needs no model.
TEST_F(RelocatedInstall, AimWithoutItsModelSaysToTypeTheDeclination) {
    for (const char* part : {"wmm2025.wmm", "wmm2025.wmm.cof"}) fs::remove(prefix / "share/veldaro" / part);
    const ProgramRun aim = run_program(prefix / "bin/veldaro-aim", {"--site", "-50,-103"}, work);
    EXPECT_EQ(aim.exit_status, 1);
    EXPECT_EQ(aim.out, "");
    EXPECT_NE(aim.err.find("the magnetic model wmm2025 in " + (prefix / "share/veldaro").string()), std::string::npos)
        << aim.err;
    EXPECT_NE(aim.err.find("; give the declination with --declination DEG"), std::string::npos) << aim.err;
    const ProgramRun typed =
        run_program(prefix / "bin/veldaro-aim", {"--site", "-50,-103", "--declination", "27.96"}, work);
    EXPECT_EQ(typed.exit_status, 0) << typed.err;
}

// Loads the completion of veldaro-aim as bash-completion does on the first
// Tab, for a user whose home is $1, after the lines $2 of their ~/.bashrc;
// prints the completion bash then has for the command.
constexpr const char* LOAD_COMPLETION_SCRIPT = R"(
unset BASH_COMPLETION_USER_DIR XDG_DATA_HOME XDG_DATA_DIRS
export HOME=$1
eval "$2"
source "$3" || exit 3
__load_completion veldaro-aim || exit 4
complete -p veldaro-aim
)";

// The README's line for a prefix of one's own, with that prefix in it.
std::string readme_completion_line(const fs::path& prefix) {
    const std::string readme = read_file(SOURCE_DIR / "README.md");
    const std::size_t begin = readme.find("export XDG_DATA_DIRS=");
    if (begin == std::string::npos) return {};
    std::string line = readme.substr(begin, readme.find('\n', begin) - begin);
    const std::string example = "/opt/veldaro";
    const std::size_t at = line.find(example);
    if (at != std::string::npos) line.replace(at, example.size(), prefix.string());
    return line;
}

// bash-completion finds the installed completion by itself in ~/.local, and
// for any other prefix after the README's line.
TEST_F(RelocatedInstall, BashCompletionLoadsTheInstalledCompletion) {
    const fs::path home = directory.path() / "home";
    fs::create_directories(home);
    const fs::path other_home = directory.path() / "other-home";
    fs::create_directories(other_home);
    fs::create_directory_symlink(prefix, home / ".local");
    const std::string readme_line = readme_completion_line(prefix);
    ASSERT_NE(readme_line, "") << "README.md has no XDG_DATA_DIRS line";
    struct Case {
        const char* what;
        fs::path home;
        std::string bashrc;
        bool loads;
    };
    const Case cases[] = {
        {"installed into ~/.local", home, "", true},
        {"another prefix, the README's line", other_home, readme_line, true},
        {"another prefix, nothing said", other_home, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun bash = run_program(VELDARO_BASH,
                                            {"--norc", "--noprofile", "-c", LOAD_COMPLETION_SCRIPT, "bash",
                                             c.home.string(), c.bashrc, VELDARO_BASH_COMPLETION},
                                            work);
        if (c.loads) {
            EXPECT_EQ(bash.exit_status, 0) << bash.err;
            EXPECT_NE(bash.out.find(" veldaro-aim\n"), std::string::npos) << bash.out;
        } else {
            EXPECT_EQ(bash.exit_status, 4) << bash.out << bash.err;
        }
    }
}

TEST_F(RelocatedInstall, VeldaroReportsOnACopyOfTheInstalledList) {
    fs::copy_file(prefix / "share/veldaro/SATELLIT.LST", work / "SATELLIT.LST");
    const ProgramRun veldaro =
        run_program(prefix / "bin/veldaro", {}, work, std::string(EXAMPLE_SITE_KEYS) + "W\nreport.txt\n\n");
    ASSERT_EQ(veldaro.exit_status, 0);
    ASSERT_TRUE(fs::exists(work / "REPORT.TXT")) << veldaro.out;

    const auto report = lines_of(read_file(work / "REPORT.TXT"));
    const auto opening = joined({{""}, EXAMPLE_SITE_BLOCK, HEADINGS});
    ASSERT_EQ(report.size(), opening.size() + shipped_names().size());
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + static_cast<long>(opening.size())), opening);
    // The list's first satellite, as the README's sample report shows it.
    EXPECT_EQ(report[opening.size()], "  -174      EUTELSAT 174A         CAN        NOT          SEE");
}

}  // namespace
}  // namespace veldaro::testing
