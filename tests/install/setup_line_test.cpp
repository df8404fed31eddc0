// The README's setup line is what a newcomer copies: it must install exactly
// the packages that CI installs on a fresh machine, no fewer (the build or a
// test would fail for want of one) and no more.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "support/file_fixtures.hpp"

namespace veldaro::testing {
namespace {

std::set<std::string> words(const std::string& text) {
    std::set<std::string> found;
    std::istringstream in(text);
    for (std::string word; in >> word;) found.insert(word);
    return found;
}

// The words of every `packages=(...)` and `packages+=(...)` of .ci/run.
std::set<std::string> ci_packages() {
    const std::string script = read_file(std::string(VELDARO_SOURCE_DIR) + "/.ci/run");
    std::set<std::string> found;
    for (std::size_t at = 0; (at = script.find("packages", at)) != std::string::npos; ++at) {
        std::size_t open = at + 8;
        if (script.compare(open, 1, "+") == 0) ++open;
        if (script.compare(open, 2, "=(") != 0) continue;
        const std::size_t close = script.find(')', open);
        for (const std::string& p : words(script.substr(open + 2, close - open - 2)))
            found.insert(p);
    }
    return found;
}

// The words after `sudo apt-get install -y` up to the end of that line.
std::set<std::string> setup_line_packages(const std::string& readme) {
    const std::string command = "sudo apt-get install -y ";
    const std::size_t at = readme.find(command);
    if (at == std::string::npos) return {};
    const std::size_t begin = at + command.size();
    return words(readme.substr(begin, readme.find_first_of("\n`", begin) - begin));
}

TEST(SetupLine, TheReadmeInstallsWhatCiInstalls) {
    const std::set<std::string> readme =
        setup_line_packages(read_file(std::string(VELDARO_SOURCE_DIR) + "/README.md"));
    const std::set<std::string> ci = ci_packages();
    ASSERT_FALSE(ci.empty());
    ASSERT_FALSE(readme.empty()) << "README.md has no apt-get line";
    EXPECT_EQ(readme, ci);
}

}  // namespace
}  // namespace veldaro::testing
