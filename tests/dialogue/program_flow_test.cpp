#include "dialogue/program_flow.hpp"

#include <gtest/gtest.h>

#include "support/scripted_keys.hpp"
#include "textio/run_state.hpp"

namespace veldaro {
namespace {

TEST(OutputChoice, OnlyTheFirstCharacterCountsCaseSensitively) {
    struct Case {
        const char* typed;
        ReportDestination destination;
    };
    const Case cases[] = {
        {"D", ReportDestination::Display},       {"disk", ReportDestination::Display},
        {"Print", ReportDestination::Printer},   {" p", ReportDestination::Printer},
        {"WRITE", ReportDestination::Disk},      {"write", ReportDestination::Disk},
        {"\"w\"", ReportDestination::Disk},      {"", ReportDestination::Display},
        {"X", ReportDestination::Display},       {"1", ReportDestination::Display},
        {"?", ReportDestination::Display},       {",P", ReportDestination::Display},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed [") + c.typed + "]");
        RunState run;
        console_start(run.console, DisplayStart{}, nullptr);
        testing::ScriptedKeys keys;
        keys.type(c.typed).type("\n");
        run.keys = &keys;
        EXPECT_EQ(choose_destination(run), c.destination);
        EXPECT_EQ(keys.keys_left(), 0u);
    }
}

TEST(CreditLines, FitOneScreenLine) {
    for (const std::string_view line : {TITLE_LINE, AUTHOR_LINE, CONTRIBUTOR_LINE, CONTACT_LINE}) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 80u);
    }
}

}  // namespace
}  // namespace veldaro
