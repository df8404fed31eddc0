#include "report/report_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/recording_printer.hpp"
#include "support/screen_text.hpp"
#include "textio/run_state.hpp"

namespace veldaro {
namespace {

LookAngles angles(float elevation, float true_azimuth, float magnetic) {
    LookAngles a;
    a.elevation_deg = elevation;
    a.true_azimuth_deg = true_azimuth;
    a.magnetic_azimuth_deg = magnetic;
    return a;
}

TEST(MakeReportRow, CellsAreCutFromTheStringFormsNeverRounded) {
    struct Case {
        const char* name;
        float position, elevation, azimuth, magnetic;
        const char *position_cell, *azimuth_cell, *elevation_cell, *magnetic_cell;
    };
    const Case cases[] = {
        {"worked example 101", 101, 48.8082962f, 170.290619f, 160.290619f, " 101", " 170", " 48.8",
         " 160"},
        {"truncation, not rounding", 137.25f, 26.411993f, 170.9f, 98.7f, " 137.2", " 170", " 26.4",
         " 98."},
        {"short and negative texts", 19.2f, 48.8082962f, 9.70937634f, -0.290623665f, " 19.20", " 9.7",
         " 48.8", "-.29"},
        {"whole negatives stay short", -19.2f, 36.7507057f, 5, -5, "-19.20", " 5", " 36.7", "-5"},
        {"below 0.1 the cell is cut from the fixed form", 0.05f, 10, -4.32571005e-06f,
         0.0500001907f, " .0500", "-.00", " 10", " .05"},
        {"below ten is not visible", 16.6f, -8.6169281f, 89.9904251f, 79.9904251f, " 16.60", " CAN",
         " NOT", " SEE"},
        {"just below ten", 60, 9.99999905f, 118.511421f, 108.511421f, " 60", " CAN", " NOT", " SEE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArithmeticState arith;
        const ReportRow row =
            make_report_row(arith, {c.position, "NAME, KEPT WHOLE"}, angles(c.elevation, c.azimuth, c.magnetic));
        EXPECT_EQ(row.position_cell, c.position_cell);
        EXPECT_EQ(row.name_cell, "NAME, KEPT WHOLE");
        EXPECT_EQ(row.azimuth_cell, c.azimuth_cell);
        EXPECT_EQ(row.elevation_cell, c.elevation_cell);
        EXPECT_EQ(row.magnetic_cell, c.magnetic_cell);
    }
}

// Around 0.1, where the string form turns to exponent form, every cell keeps
// the value's scale; values of 1E16 and more keep their exponent form.
TEST(MakeReportRow, SmallValuesAreCutFromTheirFixedForm) {
    struct Case {
        float value;
        const char *position_cell, *angle_cell;
    };
    const Case cases[] = {
        {0.1f, " .1000", " .10"},
        {0.0999999f, " .0999", " .09"},
        {0.01f, " .0099", " .00"},
        {-0.05f, "-.0500", "-.05"},
        {1E-10f, " .0000", " .00"},
        {0, " 0", " 0"},
        {1E16f, " 1.000", " 1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ArithmeticState arith;
        // An elevation of 10 keeps the row visible (an elevation below 0.1
        // never is); both angle cells hold the value.
        const ReportRow row = make_report_row(arith, {c.value, "N"}, angles(10, c.value, c.value));
        EXPECT_EQ(row.position_cell, c.position_cell);
        EXPECT_EQ(row.azimuth_cell, c.angle_cell);
        EXPECT_EQ(row.magnetic_cell, c.angle_cell);
    }
}

// The printer channel shows the layout's own columns: 80 wide, no screen.
class LayoutOnPrinter : public ::testing::Test {
protected:
    LayoutOnPrinter() { run.printers[0].port = &printer; }
    testing::RecordingPrinter printer;
    RunState run;
};

TEST_F(LayoutOnPrinter, SiteBlockPrintsTheEnteredValuesInPrintForm) {
    Site site;
    site.name = "SOUTH";
    site.latitude = {-35, -5, 0};
    site.longitude = {35.1f, 0, -0.0f};
    site.declination_deg = -12.5f;
    write_site_block(run, PRINTER_CHANNEL, site);
    EXPECT_EQ(printer.printed(),
              "HERE IS INFORMATION FOR SOUTH\r\n"
              "\r\n"
              "LOCATED AT -35 .-5 . 0  LATITUDE\r\n"
              "            35.09999847412109 . 0 . 0  LONGITUDE\r\n"
              "\r\n"
              "WITH A MAGNETIC DEVIATION OF -12.5 \r\n"
              "\r\n");
}

// A name that reaches column 34 leaves the azimuth right after it on the
// printer; one that passes it sends the rest of the row to the next line.
TEST_F(LayoutOnPrinter, LongNamesPushTheAngleCells) {
    const std::string name21(21, 'N');
    const std::string name22(22, 'N');
    write_report_row(run, PRINTER_CHANNEL, {" 101", name21, " 170", " 48.8", " 160"});
    write_report_row(run, PRINTER_CHANNEL, {" 101", name22, " 170", " 48.8", " 160"});
    EXPECT_EQ(printer.printed(),
              "   101      " + name21 + " 170        48.8         160\r\n" +
              "   101      " + name22 + "\r\n" + std::string(33, ' ') + " 170        48.8         160\r\n");
}

// On the screen a cursor already in the target column counts as past it: a
// 21-character name ends the line there, and the rest of the row stands on
// the next row from column 34.
TEST(LayoutOnScreen, ANameReachingTheAzimuthColumnEndsTheLine) {
    RunState run;
    console_start(run.console, DisplayStart{}, nullptr);
    write_report_row(run, SCREEN_CHANNEL, {" 101", std::string(21, 'N'), " 170", " 48.8", " 160"});
    ASSERT_EQ(run.console.width, 80);
    EXPECT_EQ(testing::row_text(run.console, 1), "   101      " + std::string(21, 'N'));
    EXPECT_EQ(testing::row_text(run.console, 2), std::string(33, ' ') + " 170        48.8         160");
    EXPECT_EQ(run.console.cursor_row, 3);
}

}  // namespace
}  // namespace veldaro
