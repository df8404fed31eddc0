// The README's setup line is what a newcomer copies: it must install exactly
// the packages that CI installs on a fresh machine, no fewer (the build or a
// test would fail for want of one) and no more.
#include <gtest/gtest.h>

#include <regex>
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
    const std::regex list(R"(packages\+?=\(([^)]*)\))");
    std::set<std::string> found;
    for (std::sregex_iterator it(script.begin(), script.end(), list), end; it != end; ++it) {
        for (const std::string& p : words((*it)[1].str())) found.insert(p);
    }
    return found;
}

TEST(SetupLine, TheReadmeInstallsWhatCiInstalls) {
    const std::string readme = read_file(std::string(VELDARO_SOURCE_DIR) + "/README.md");
    std::smatch line;
    ASSERT_TRUE(std::regex_search(readme, line, std::regex(R"(sudo apt-get install -y ([^\n`]*))")))
        << "README.md has no apt-get line";
    const std::set<std::string> ci = ci_packages();
    ASSERT_FALSE(ci.empty());
    EXPECT_EQ(words(line[1].str()), ci);
}

}  // namespace
}  // namespace veldaro::testing
