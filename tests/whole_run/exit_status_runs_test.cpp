// The real program's exit status, as a script that pipes the answers in
// sees it: after an error report it is the number the report shows, so a
// failed run is told from a finished one; a finished report and a break
// end with 0.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "support/binary_run.hpp"
#include "support/file_fixtures.hpp"
#include "support/running_binary.hpp"
#include "support/system_words.hpp"
#include "whole_run/expected_report.hpp"

namespace veldaro::testing {
namespace {

// The number of the plain-text log's error report ("Error 53  at
// pgm-ctr: 4001" gives 53), or -1 when there is none.
int reported_number(const std::string& output) {
    const std::size_t at = output.rfind("\nError ");
    if (at == std::string::npos) return -1;
    return std::stoi(output.substr(at + 7));
}

class ExitStatus : public ::testing::Test {
protected:
    ExitStatus() { write_file(directory.path() / "SATELLIT.LST", EXAMPLE_LIST); }

    BinaryRun run(const std::string& answers, const BinaryOptions& options = {}) const {
        BinaryRun result =
            run_binary(VELDARO_BINARY, directory.path(), std::string(EXAMPLE_SITE_KEYS) + answers, options);
        EXPECT_TRUE(result.finished) << "the run did not end";
        return result;
    }

    TempDirectory directory;
};

// The numbers are those of the error reports the README and the manual
// page list for these failures.
TEST_F(ExitStatus, IsTheNumberOfTheErrorReport) {
    struct Case {
        const char* name;
        std::string answers;
        BinaryOptions options;
        bool remove_list;
        int number;
    };
    const Case cases[] = {
        {"no SATELLIT.LST", "D\n\n", {}, true, 53},
        {"a full disk under the report file", "W\n/dev/full\n\n", {}, false, 61},
        {"a print command that fails", "P\n\n", {.environment = {{"VELDARO_LPT1", "|false"}}}, false, 57},
        {"no printer attached", "P\n\n", {.environment = {{"VELDARO_LPT1", ""}}}, false, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.remove_list) std::filesystem::remove(directory.path() / "SATELLIT.LST");
        const BinaryRun result = run(c.answers, c.options);
        EXPECT_EQ(reported_number(result.output), c.number) << result.output;
        EXPECT_EQ(result.exit_status, c.number);
        write_file(directory.path() / "SATELLIT.LST", EXAMPLE_LIST);
    }
}

TEST_F(ExitStatus, IsZeroAfterACompletedReport) {
    const BinaryRun result = run("W\nreport.txt\n\n");
    EXPECT_EQ(read_file(directory.path() / "REPORT.TXT"), EXAMPLE_REPORT);
    EXPECT_NE(result.output.find(words::THANKS_LINE), std::string::npos);
    EXPECT_EQ(result.exit_status, 0);
}

// A break is the operator's choice to stop, not a failure: the break key
// (SIGINT) at a prompt, and the end of the piped answers, which stands for
// it.
TEST_F(ExitStatus, IsZeroAfterABreak) {
    RunningBinary at_prompt(VELDARO_BINARY, directory.path());
    ASSERT_TRUE(at_prompt.started());
    at_prompt.type(EXAMPLE_SITE_KEYS);
    // The plain-text screens write a row once it is left: the declination's
    // row is out when the output choice is asked.
    ASSERT_TRUE(at_prompt.read_until(words::DECLINATION_ASKED + "10\n")) << at_prompt.output();
    at_prompt.send(SIGINT);
    EXPECT_EQ(at_prompt.wait_exit(), 0);

    const BinaryRun input_ended = run("W\n");
    EXPECT_EQ(input_ended.output.find("Error"), std::string::npos);
    EXPECT_EQ(input_ended.exit_status, 0);
}

}  // namespace
}  // namespace veldaro::testing
