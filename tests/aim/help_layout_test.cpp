#include "aim/options/help_layout.hpp"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace veldaro::aim {
namespace {

// The options of veldaro-aim by their long names, as its manual lists them.
const std::vector<std::string> OPTIONS = {
    "--site", "--name", "--height", "--declination", "--model", "--horizon", "--horizon-magnetic", "--obstacle",
    "--obstacle-height", "--list", "--sat", "--min-elevation", "--visible", "--sort", "--date", "--tz",
    "--format", "--decimal-comma", "--wide", "--units", "--svg", "--chart", "--report", "--report-dir", "--report-name", "--paper", "--kml", "--sight-length",
    "--skew-view", "--pol-offset", "--pol-offsets", "--dish-offset", "--mount", "--sun-aim", "--sun-outage",
    "--dish", "--frequency", "--from", "--to", "--sites", "--jobs", "--columns", "--keep", "--delimiter",
    "--skip-rows", "--encoding", "--sheet", "--keep-going"};

std::string help_of(const std::vector<std::string>& options) {
    CLI::App app{"A test.", "test"};
    app.set_version_flag("--version", "1");
    for (const std::string& name : options) app.add_flag(name)->description("The option " + name);
    lay_out_help(app);
    return app.help();
}

// An option given no group would be left out of --help: every run stops
// at once, so a test of any run finds it.
TEST(HelpLayout, AnOptionInNoGroupOrAGroupsOptionMissingIsTheProgramsOwnFault) {
    EXPECT_NE(help_of(OPTIONS).find("  --keep-going              The option --keep-going\n"), std::string::npos);
    std::vector<std::string> more = OPTIONS;
    more.emplace_back("--new");
    EXPECT_THROW(help_of(more), std::logic_error);
    std::vector<std::string> fewer = OPTIONS;
    fewer.pop_back();
    EXPECT_THROW(help_of(fewer), std::logic_error);
}

}  // namespace
}  // namespace veldaro::aim
