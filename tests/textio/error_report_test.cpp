#include "textio/error_report.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/screen_text.hpp"
#include "textio/run_state.hpp"

namespace veldaro {
namespace {

using testing::row_text;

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
    // The report is light grey on black whatever colour the screen was in.
    run.console.attribute = 0x1E;
    write_error_report(run, RunError(ERR_READ_PAST_END, 123));
    EXPECT_EQ(row_text(run.console, 1), "PROMPT?");
    EXPECT_EQ(row_text(run.console, 2), "Error 62  at pgm-ctr: 123");
    EXPECT_EQ(run.console.cursor_row, 2);
    EXPECT_EQ(run.console.cursor_col, 27);
    for (int col = 1; col <= 26; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(console_cell(run.console, 2, col).attr, TEXT_ATTRIBUTE);
    }

    write_error_report(run, RunError(ERR_OVERFLOW, 65535));
    EXPECT_EQ(row_text(run.console, 3), "Error 6  at pgm-ctr: 65535");
    EXPECT_EQ(run.console.cursor_col, 28);
}

// A fault of the failing statement that was not yet reported wins over the
// operation that failed after it, and the unit is reset for the end.
TEST_F(ErrorReport, APendingArithmeticFaultIsReportedFirst) {
    const volatile float huge = store_single(1e39L);
    static_cast<void>(huge);
    write_error_report(run, RunError(ERR_READ_PAST_END, 4000));
    EXPECT_EQ(row_text(run.console, 2), "Error 6  at pgm-ctr: 4000");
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

// The start-up keeps the unit the setting asks for, and clears any fault.
TEST(StartupChecks, KeepTheUnitTheSettingChooses) {
    struct Case {
        const char* value;
        ArithmeticUnit unit;
    };
    const Case cases[] = {{nullptr, ArithmeticUnit::CoProcessor}, {"N", ArithmeticUnit::Emulation}};
    const char* before = std::getenv("87");
    const std::string saved = before != nullptr ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
        if (c.value == nullptr) {
            ::unsetenv("87");
        } else {
            ::setenv("87", c.value, 1);
        }
        ArithmeticState arith;
        arith.pending_fault = ERR_OVERFLOW;
        arith.unit = c.unit == ArithmeticUnit::Emulation ? ArithmeticUnit::CoProcessor : ArithmeticUnit::Emulation;
        startup_checks(arith);
        EXPECT_EQ(arith.unit, c.unit);
        EXPECT_EQ(arith.pending_fault, 0);
    }
    if (before != nullptr) {
        ::setenv("87", saved.c_str(), 1);
    } else {
        ::unsetenv("87");
    }
}

}  // namespace
}  // namespace veldaro
