#include "aim/options/help_layout.hpp"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "aim/options/option_table.hpp"

namespace veldaro::aim {
namespace {

// The options of veldaro-aim by their long names, from its table of
// options, but for --help and --version, which CLI11's app has of its own.
std::vector<std::string> table_options() {
    std::vector<std::string> names;
    for (const OptionRow& row : option_rows()) {
        if (row.long_name() != "--help" && row.long_name() != "--version")
            names.emplace_back(row.long_name());
    }
    return names;
}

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
    const std::vector<std::string> options = table_options();
    EXPECT_NE(help_of(options).find("  --keep-going              The option --keep-going\n"),
              std::string::npos);
    std::vector<std::string> more = options;
    more.emplace_back("--new");
    EXPECT_THROW(help_of(more), std::logic_error);
    std::vector<std::string> fewer = options;
    fewer.pop_back();
    EXPECT_THROW(help_of(fewer), std::logic_error);
}

}  // namespace
}  // namespace veldaro::aim
