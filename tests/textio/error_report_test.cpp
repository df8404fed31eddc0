#include "textio/error_report.hpp"

#include <gtest/gtest.h>

#include <string>

#include "textio/run_state.hpp"

namespace veldaro {
namespace {

// The row from column 1, as long as `expected`.
std::string row_start(const Console& console, int row, std::string_view expected) {
    std::string text;
    for (int col = 1; col <= static_cast<int>(expected.size()); ++col) {
        text.push_back(static_cast<char>(console_cell(console, row, col).ch));
    }
    return text;
}

class ErrorReport : public ::testing::Test {
protected:
    ErrorReport() {
        console_start(run.console, DisplayStart{}, nullptr);
        arithmetic_reset(run.arith);
        console_write(run.console, "PROMPT? ");
    }
    RunState run;
};

// After a line end: the print forms of both numbers, and no line end after.
TEST_F(ErrorReport, IsOneLineOfPrintForms) {
    write_error_report(run, RunError(ERR_READ_PAST_END, 123));
    EXPECT_EQ(row_start(run.console, 2, "Error 62  at pgm-ctr: 123 "), "Error 62  at pgm-ctr: 123 ");
    EXPECT_EQ(run.console.cursor_row, 2);
    EXPECT_EQ(run.console.cursor_col, 27);
    EXPECT_EQ(console_cell(run.console, 2, 1).attr, TEXT_ATTRIBUTE);

    write_error_report(run, RunError(ERR_OVERFLOW, 65535));
    EXPECT_EQ(row_start(run.console, 3, "Error 6  at pgm-ctr: 65535 "), "Error 6  at pgm-ctr: 65535 ");
}

// A fault of the failing statement that was not yet reported wins over the
// operation that failed after it, and the unit is reset for the end.
TEST_F(ErrorReport, APendingArithmeticFaultIsReportedFirst) {
    const volatile float huge = store_single(1e39L);
    static_cast<void>(huge);
    write_error_report(run, RunError(ERR_READ_PAST_END, 4000));
    EXPECT_EQ(row_start(run.console, 2, "Error 6  at pgm-ctr: 4000 "), "Error 6  at pgm-ctr: 4000 ");
    EXPECT_EQ(run.arith.pending_fault, 0);
}

TEST(StartupChecks, TheEightySevenSettingNamesTheUnit) {
    struct Case {
        const char* value;
        ArithmeticUnit unit;
    };
    const Case cases[] = {
        {nullptr, ArithmeticUnit::CoProcessor}, {"", ArithmeticUnit::CoProcessor},
        {"Y", ArithmeticUnit::CoProcessor},     {"true", ArithmeticUnit::CoProcessor},
        {"n", ArithmeticUnit::Emulation},       {"NO", ArithmeticUnit::Emulation},
        {"False", ArithmeticUnit::Emulation},   {"x", ArithmeticUnit::CoProcessor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
        EXPECT_EQ(arithmetic_unit_for_setting(c.value), c.unit);
    }
}

}  // namespace
}  // namespace veldaro
