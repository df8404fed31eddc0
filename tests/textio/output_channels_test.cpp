#include "textio/output_channels.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/expect_error.hpp"
#include "support/file_fixtures.hpp"
#include "support/recording_printer.hpp"
#include "support/scripted_keys.hpp"
#include "textio/console.hpp"
#include "textio/errors.hpp"
#include "textio/run_state.hpp"
#include "textio/text_files.hpp"

namespace veldaro {
namespace {

using testing::error_thrown;

using testing::RecordingPrinter;
using testing::ScriptedKeys;

constexpr Place PLACE = 60801;
constexpr OutputChannel REPORT_FILE = file_channel(1);
const std::string HEADER = "HERE IS INFORMATION FOR ";  // 24 characters

std::string letters(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('A' + i % 26));
    return s;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// One run's state with the screen, printer 1 and (once opened) report file 1.
struct Rig {
    explicit Rig(std::uint8_t mode = 3) {
        console_start(run.console, DisplayStart{.mode = mode}, nullptr);
        run.keys = &keys;
        run.printers[0].port = &printer;
    }
    ~Rig() { close_all_files(run); }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    void open_report(const std::string& name = "REPORT.TXT") {
        report_name = name;
        open_file(run, "O", 1, name, PLACE);
    }
    std::string report() const { return testing::read_file(report_name); }
    std::string row(int r) const {
        std::string s;
        for (int c = 1; c <= run.console.width; ++c) s.push_back(static_cast<char>(console_cell(run.console, r, c).ch));
        return s;
    }
    // A screen row as it should read: the text, then blanks to the width.
    std::string screen_line(std::string_view text) const {
        std::string s(text);
        s.resize(static_cast<std::size_t>(run.console.width), ' ');
        return s;
    }
    void locate(int r, int c) { console_locate(run.console, r, c, PLACE); }
    void expect_cursor(int r, int c) const {
        EXPECT_EQ(run.console.cursor_row, r);
        EXPECT_EQ(run.console.cursor_col, c);
    }
    int printer_column() const { return run.printers[0].column; }
    void request_break() {
        run.break_requested = true;
        keys.break_now();
    }

    RunState run;
    ScriptedKeys keys;
    RecordingPrinter printer;
    std::string report_name;
};

// The report files live in a fresh directory made current for the test, as
// the program's file names are relative to the current directory.
class ChannelTest : public ::testing::Test {
private:
    testing::TempDirectory dir_;
};

void latitude_line(RunState& run, OutputChannel channel) {
    print_text(run, channel, "LOCATED AT ", PLACE);
    print_number(run, channel, 34, PLACE);
    print_text(run, channel, ".", PLACE);
    print_number(run, channel, 5, PLACE);
    print_text(run, channel, ".", PLACE);
    print_number(run, channel, 10, PLACE);
    print_text(run, channel, " LATITUDE", PLACE);
    end_line(run, channel, PLACE);
}

TEST_F(ChannelTest, LatitudeLineOnEveryChannel) {
    const std::string line = "LOCATED AT  34 . 5 . 10  LATITUDE";
    ASSERT_EQ(line.size(), 33u);
    Rig rig;
    rig.locate(5, 1);
    latitude_line(rig.run, SCREEN_CHANNEL);
    EXPECT_EQ(rig.row(5), rig.screen_line(line));
    EXPECT_EQ(rig.row(6), rig.screen_line(""));
    rig.expect_cursor(6, 1);
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(console_cell(rig.run.console, 5, c).attr, TEXT_ATTRIBUTE);

    latitude_line(rig.run, PRINTER_CHANNEL);
    EXPECT_EQ(rig.printer.printed(), line + "\r\n");
    EXPECT_EQ(rig.printer_column(), 0);

    rig.open_report();
    latitude_line(rig.run, REPORT_FILE);
    EXPECT_EQ(rig.report(), line + "\r\n");
    EXPECT_EQ(file_print_column(rig.run, 1, PLACE), 0);
}

TEST_F(ChannelTest, ItemEndingInColumnEightyThenLineEnd) {
    const std::string name = letters(56);
    Rig rig;
    rig.open_report();
    rig.locate(10, 1);
    for (const OutputChannel channel : {SCREEN_CHANNEL, PRINTER_CHANNEL, REPORT_FILE}) {
        print_text(rig.run, channel, HEADER, PLACE);
        print_text(rig.run, channel, name, PLACE);
    }
    EXPECT_EQ(rig.row(10), HEADER + name);
    rig.expect_cursor(11, 1);
    EXPECT_EQ(rig.printer.printed(), HEADER + name + "\r\n");
    EXPECT_EQ(rig.printer_column(), 0);

    for (const OutputChannel channel : {SCREEN_CHANNEL, PRINTER_CHANNEL, REPORT_FILE}) end_line(rig.run, channel, PLACE);
    EXPECT_EQ(rig.row(11), rig.screen_line(""));
    rig.expect_cursor(12, 1);
    EXPECT_EQ(rig.printer.printed(), HEADER + name + "\r\n\r\n");
    EXPECT_EQ(rig.report(), HEADER + name + "\r\n");
}

TEST_F(ChannelTest, SiteNameAfterTheHeaderFitsOrMovesToTheNextLine) {
    struct Row {
        std::size_t length;
        bool moves;  // on the screen and the printer
    };
    for (const Row row : {Row{56, false}, Row{57, true}, Row{79, true}, Row{80, true}}) {
        SCOPED_TRACE(row.length);
        const std::string name = letters(row.length);
        Rig rig;
        rig.open_report();
        rig.locate(10, 1);
        for (const OutputChannel channel : {SCREEN_CHANNEL, PRINTER_CHANNEL, REPORT_FILE}) {
            print_text(rig.run, channel, HEADER, PLACE);
            print_text(rig.run, channel, name, PLACE);
        }
        const int end = 24 + static_cast<int>(row.length);  // last column used on one line
        if (row.moves) {
            EXPECT_EQ(rig.row(10), rig.screen_line(HEADER));
            EXPECT_EQ(rig.row(11), rig.screen_line(name));
            rig.expect_cursor(row.length == 80 ? 12 : 11, row.length == 80 ? 1 : static_cast<int>(row.length) + 1);
            const std::string auto_end = row.length == 80 ? "\r\n" : "";
            EXPECT_EQ(rig.printer.printed(), HEADER + "\r\n" + name + auto_end);
            EXPECT_EQ(rig.printer_column(), static_cast<int>(row.length) % 80);
        } else {
            EXPECT_EQ(rig.row(10), HEADER + name);
            rig.expect_cursor(11, 1);
            EXPECT_EQ(rig.printer.printed(), HEADER + name + "\r\n");
            EXPECT_EQ(rig.printer_column(), 0);
        }
        EXPECT_EQ(rig.report(), HEADER + name);
        EXPECT_EQ(file_print_column(rig.run, 1, PLACE), end);
    }
}

TEST_F(ChannelTest, ItemsLongerThanTheLineStartWhereThePositionIsAndWrap) {
    struct Row {
        std::string before;
        std::size_t length;
    };
    for (const Row& row : {Row{HEADER, 100}, Row{"", 81}, Row{"X", 200}}) {
        SCOPED_TRACE(row.before + " then " + std::to_string(row.length));
        const std::string item = letters(row.length);
        Rig rig;
        rig.locate(10, 1);
        for (const OutputChannel channel : {SCREEN_CHANNEL, PRINTER_CHANNEL}) {
            if (!row.before.empty()) print_text(rig.run, channel, row.before, PLACE);
            print_text(rig.run, channel, item, PLACE);
        }
        const std::string all = row.before + item;  // on one line of unlimited length
        std::string printer;
        for (std::size_t i = 0; i < all.size(); i += 80) {
            printer += all.substr(i, 80);
            if (i + 80 <= all.size()) printer += "\r\n";
        }
        EXPECT_EQ(rig.printer.printed(), printer);
        EXPECT_EQ(rig.printer_column(), static_cast<int>(all.size() % 80));
        for (std::size_t i = 0; i < all.size(); i += 80) {
            EXPECT_EQ(rig.row(10 + static_cast<int>(i / 80)), rig.screen_line(all.substr(i, 80)));
        }
        rig.expect_cursor(10 + static_cast<int>(all.size() / 80), static_cast<int>(all.size() % 80) + 1);
    }
}

TEST_F(ChannelTest, ScreenFitRuleFollowsTheConsoleWidth) {
    Rig rig(1);  // a 40-column mode
    ASSERT_EQ(rig.run.console.width, 40);
    rig.locate(3, 1);
    print_text(rig.run, SCREEN_CHANNEL, "X", PLACE);
    print_text(rig.run, SCREEN_CHANNEL, letters(39), PLACE);  // ends in column 40
    rig.expect_cursor(4, 1);
    print_text(rig.run, SCREEN_CHANNEL, "X", PLACE);
    print_text(rig.run, SCREEN_CHANNEL, letters(40), PLACE);  // a whole line: moves
    EXPECT_EQ(rig.row(4), rig.screen_line("X"));
    EXPECT_EQ(rig.row(5), letters(40));
    print_text(rig.run, SCREEN_CHANNEL, "X", PLACE);
    print_text(rig.run, SCREEN_CHANNEL, letters(41), PLACE);  // longer: stays and wraps
    EXPECT_EQ(rig.row(6), "X" + letters(39));
    rig.expect_cursor(7, 3);
    move_to_column(rig.run, SCREEN_CHANNEL, 45, PLACE);  // 44 mod 40 = 4: column 5
    rig.expect_cursor(7, 5);
}

TEST_F(ChannelTest, MoveToColumnThreeAtLineStartWritesTwoBlanks) {
    Rig rig;
    rig.open_report();
    rig.locate(10, 1);
    for (const OutputChannel channel : {SCREEN_CHANNEL, PRINTER_CHANNEL, REPORT_FILE}) {
        move_to_column(rig.run, channel, 3, PLACE);
        print_text(rig.run, channel, "X", PLACE);
    }
    EXPECT_EQ(rig.row(10), rig.screen_line("  X"));
    rig.expect_cursor(10, 4);
    EXPECT_EQ(rig.printer.printed(), "  X");
    EXPECT_EQ(rig.report(), "  X");
}

// The satellite row: a 12-character first cell, the name from column 13,
// then the next cell at column 34.
TEST_F(ChannelTest, SatelliteNameThenMoveToColumn34) {
    const std::string first_cell = "  101.0 W   ";
    ASSERT_EQ(first_cell.size(), 12u);
    for (const std::size_t length : {21u, 22u, 40u, 67u, 68u}) {
        SCOPED_TRACE(length);
        const std::string name = letters(length);
        Rig rig;
        rig.open_report();
        rig.locate(10, 1);
        for (const OutputChannel channel : {SCREEN_CHANNEL, PRINTER_CHANNEL, REPORT_FILE}) {
            print_text(rig.run, channel, first_cell, PLACE);
            print_text(rig.run, channel, name, PLACE);
            move_to_column(rig.run, channel, 34, PLACE);
            print_text(rig.run, channel, "CELL", PLACE);
        }
        // The screen always puts the next cell on a new row.
        EXPECT_EQ(rig.row(10), rig.screen_line(first_cell + name));
        EXPECT_EQ(rig.row(11), rig.screen_line(blanks(33) + "CELL"));
        rig.expect_cursor(11, 38);
        const std::string bytes =
            length == 21 ? first_cell + name + "CELL" : first_cell + name + "\r\n" + blanks(33) + "CELL";
        EXPECT_EQ(rig.printer.printed(), bytes);
        EXPECT_EQ(rig.report(), bytes);
        EXPECT_EQ(rig.printer_column(), 37);
    }
}

TEST_F(ChannelTest, ColumnMoveTargets) {
    struct Row {
        const char* name;
        int start;  // characters on the line before the move
        int n;
        bool screen_line_end, printer_line_end, file_line_end;
        int screen_col, printer_col, file_col;  // position after the move, from 0
    };
    const Row rows[] = {
        {"same column", 33, 34, true, false, false, 33, 33, 33},
        {"just before", 32, 34, false, false, false, 33, 33, 33},
        {"past it", 40, 34, true, true, true, 33, 33, 33},
        {"n 0 is column 1", 5, 0, true, true, true, 0, 0, 0},
        {"n -7 is column 1", 5, -7, true, true, true, 0, 0, 0},
        {"n 257 is column 1", 5, 257, true, true, true, 0, 0, 0},
        {"n 256 is t 255", 5, 256, false, false, false, 15, 15, 255},
        {"n 81 wraps to column 1", 5, 81, true, true, false, 0, 0, 80},
        {"n 100 from 0", 0, 100, false, false, false, 19, 19, 99},
        {"n 1 at line start", 0, 1, true, false, false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.open_report();
        rig.locate(10, 1);
        const std::string before = letters(static_cast<std::size_t>(row.start));
        for (const OutputChannel channel : {SCREEN_CHANNEL, PRINTER_CHANNEL, REPORT_FILE}) {
            if (row.start > 0) print_text(rig.run, channel, before, PLACE);
            move_to_column(rig.run, channel, row.n, PLACE);
        }
        rig.expect_cursor(row.screen_line_end ? 11 : 10, row.screen_col + 1);
        EXPECT_EQ(rig.row(row.screen_line_end ? 11 : 10),
                  rig.screen_line(row.screen_line_end ? "" : before));  // the blanks write over blanks
        const auto expected = [&](bool line_end, int col) {
            return line_end ? before + "\r\n" + blanks(static_cast<std::size_t>(col))
                            : before + blanks(static_cast<std::size_t>(col - row.start));
        };
        EXPECT_EQ(rig.printer.printed(), expected(row.printer_line_end, row.printer_col));
        EXPECT_EQ(rig.printer_column(), row.printer_col);
        EXPECT_EQ(rig.report(), expected(row.file_line_end, row.file_col));
        EXPECT_EQ(file_print_column(rig.run, 1, PLACE), row.file_col);
    }
}

TEST_F(ChannelTest, FileLinesAreNeverBroken) {
    Rig rig;
    rig.open_report();
    const std::string long_item = letters(300);
    print_text(rig.run, REPORT_FILE, long_item, PLACE);
    print_number(rig.run, REPORT_FILE, 5, PLACE);
    move_to_column(rig.run, REPORT_FILE, 58, PLACE);  // far past column 58: a new line
    print_text(rig.run, REPORT_FILE, "X", PLACE);
    EXPECT_EQ(rig.report(), long_item + " 5 \r\n" + blanks(57) + "X");
}

// Every file item, line end and run of at most 16 blanks is one write call,
// so nothing waits in memory.
TEST_F(ChannelTest, FileChannelWritesEachItemAndEachRunOfSixteenBlanksAtOnce) {
    if (!testing::call_counts()) GTEST_SKIP() << "the kernel does not count system calls in /proc/self/io";
    struct Row {
        const char* what;
        std::string before;  // printed on the line first
        void (*step)(RunState&);
        std::uint64_t calls;
        std::string written;  // by the step
    };
    const Row rows[] = {
        {"text", "", [](RunState& r) { print_text(r, REPORT_FILE, "LOCATED AT ", PLACE); }, 1, "LOCATED AT "},
        {"number", "", [](RunState& r) { print_number(r, REPORT_FILE, -34, PLACE); }, 1, "-34 "},
        {"line end", "AB", [](RunState& r) { end_line(r, REPORT_FILE, PLACE); }, 1, "\r\n"},
        {"move by 16 blanks", "", [](RunState& r) { move_to_column(r, REPORT_FILE, 17, PLACE); }, 1, blanks(16)},
        {"move by 17 blanks", "", [](RunState& r) { move_to_column(r, REPORT_FILE, 18, PLACE); }, 2, blanks(17)},
        {"move by 250 blanks", "ABCDE", [](RunState& r) { move_to_column(r, REPORT_FILE, 256, PLACE); }, 16,
         blanks(250)},
        {"move to the column it is in", "ABCDE", [](RunState& r) { move_to_column(r, REPORT_FILE, 6, PLACE); }, 0,
         ""},
        {"move back", "ABCDE", [](RunState& r) { move_to_column(r, REPORT_FILE, 3, PLACE); }, 2, "\r\n  "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Rig rig;
        rig.open_report();
        if (!row.before.empty()) print_text(rig.run, REPORT_FILE, row.before, PLACE);
        const auto before = *testing::call_counts();
        row.step(rig.run);
        EXPECT_EQ(testing::write_calls_since(before), row.calls);
        EXPECT_EQ(rig.report(), row.before + row.written);
    }
}

// After an item that ends in the last cell of row 24 the console owes a
// scroll. A column move then works from column 1 of the row that scroll
// opens, exactly as after a wrap on any other row.
TEST_F(ChannelTest, ScreenMoveWhileAScrollIsOwedLandsOnTheTargetColumn) {
    struct Row {
        int n;
        int col;
        bool empty_row;  // the move ended a line and left the opened row empty
    };
    for (const Row row : {Row{34, 34, false}, Row{2, 2, false}, Row{1, 1, true}}) {
        SCOPED_TRACE(row.n);
        const std::string item = letters(80);
        Rig rig;
        rig.locate(10, 1);
        print_text(rig.run, SCREEN_CHANNEL, item, PLACE);
        move_to_column(rig.run, SCREEN_CHANNEL, row.n, PLACE);
        rig.expect_cursor(row.empty_row ? 12 : 11, row.col);

        rig.locate(24, 1);
        print_text(rig.run, SCREEN_CHANNEL, item, PLACE);
        ASSERT_TRUE(rig.run.console.wrap_pending);
        move_to_column(rig.run, SCREEN_CHANNEL, row.n, PLACE);
        EXPECT_FALSE(rig.run.console.wrap_pending);
        rig.expect_cursor(24, row.col);
        EXPECT_EQ(rig.row(row.empty_row ? 22 : 23), item);
        if (row.empty_row) {
            EXPECT_EQ(rig.row(23), rig.screen_line(""));
        }
        print_text(rig.run, SCREEN_CHANNEL, "X", PLACE);
        EXPECT_EQ(rig.row(24), rig.screen_line(blanks(static_cast<std::size_t>(row.col - 1)) + "X"));
    }
}

TEST_F(ChannelTest, PrinterCountsEveryByteAsAColumn) {
    Rig rig;
    print_text(rig.run, PRINTER_CHANNEL, std::string("A\a\rB\0", 5), PLACE);
    EXPECT_EQ(rig.printer_column(), 5);
    print_text(rig.run, PRINTER_CHANNEL, "", PLACE);
    EXPECT_EQ(rig.printer.calls(), 5u);
}

TEST_F(ChannelTest, PrinterStatusIsReadOutOfPaperFirstThenIoErrorThenTimeOut) {
    struct Row {
        PrinterStatus status;
        std::uint16_t error;
    };
    const Row rows[] = {
        {{.out_of_paper = true}, ERR_OUT_OF_PAPER},
        {{.io_error = true}, ERR_DEVICE_IO},
        {{.timeout = true}, ERR_DEVICE_TIMEOUT},
        {{.out_of_paper = true, .io_error = true, .timeout = true}, ERR_OUT_OF_PAPER},
        {{.out_of_paper = true, .timeout = true}, ERR_OUT_OF_PAPER},
        {{.io_error = true, .timeout = true}, ERR_DEVICE_IO},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.status));
        Rig rig;
        rig.printer.fail_at(3, row.status);
        const RunError e = error_thrown([&] {
            print_text(rig.run, PRINTER_CHANNEL, "ABCDE", PLACE);
        }, RunError(0, 0));
        EXPECT_EQ(e.number, row.error);
        EXPECT_EQ(e.place, PLACE);
        EXPECT_EQ(rig.printer.printed(), "AB");  // kept and counted
        EXPECT_EQ(rig.printer_column(), 2);      // the failing C is not counted
        EXPECT_EQ(rig.printer.calls(), 3u);      // D and E are not sent
    }
}

TEST_F(ChannelTest, PrinterFailureKeepsWhatWasPrintedBeforeIt) {
    struct Row {
        const char* name;
        std::size_t fail_at;
        std::string printed;
        int column;
    };
    // The steps: "AB", a line end, the number 34, a move to column 10, a
    // line end, then 80 X's (characters 16 to 95) and the automatic line end.
    const std::string xs(80, 'X');
    const std::string before_xs = "AB\r\n 34 " + blanks(5) + "\r\n";
    const Row rows[] = {
        {"carriage return", 3, "AB", 2},
        {"line feed: the column is not reset", 4, "AB\r", 2},
        {"number", 6, "AB\r\n ", 1},
        {"column move", 11, "AB\r\n 34   ", 6},
        {"80th character", 95, before_xs + xs.substr(0, 79), 79},
        {"automatic line end", 96, before_xs + xs, 80},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.printer.fail_at(row.fail_at, {.io_error = true});
        const RunError e = error_thrown([&] {
            print_text(rig.run, PRINTER_CHANNEL, "AB", PLACE);
            end_line(rig.run, PRINTER_CHANNEL, PLACE);
            print_number(rig.run, PRINTER_CHANNEL, 34, PLACE);
            move_to_column(rig.run, PRINTER_CHANNEL, 10, PLACE);
            end_line(rig.run, PRINTER_CHANNEL, PLACE);
            print_text(rig.run, PRINTER_CHANNEL, xs, PLACE);
        }, RunError(0, 0));
        EXPECT_EQ(e.number, ERR_DEVICE_IO);
        EXPECT_EQ(rig.printer.printed(), row.printed);
        EXPECT_EQ(rig.printer_column(), row.column);
        EXPECT_EQ(rig.printer.calls(), row.fail_at);
    }
}

TEST_F(ChannelTest, PrinterWithoutAPortTimesOutAtTheFirstCharacter) {
    Rig rig;
    const RunError e = error_thrown([&] {
        end_line(rig.run, OutputChannel{ChannelKind::Printer, 2}, PLACE);
    }, RunError(0, 0));
    EXPECT_EQ(e.number, ERR_DEVICE_TIMEOUT);
    EXPECT_EQ(e.place, PLACE);
    EXPECT_EQ(rig.run.printers[1].column, 0);
}

TEST_F(ChannelTest, NumberThatIsNotFinitePrintsNothing) {
    Rig rig;
    rig.open_report();
    rig.locate(10, 1);
    for (const OutputChannel channel : {SCREEN_CHANNEL, PRINTER_CHANNEL, REPORT_FILE}) {
        SCOPED_TRACE(static_cast<int>(channel.kind));
        const RunError e = error_thrown([&] {
            print_number(rig.run, channel, std::numeric_limits<Extended>::infinity(), PLACE);
        }, RunError(0, 0));
        EXPECT_EQ(e.number, ERR_OVERFLOW);
    }
    EXPECT_EQ(rig.row(10), rig.screen_line(""));
    rig.expect_cursor(10, 1);
    EXPECT_EQ(rig.printer.calls(), 0u);
    EXPECT_EQ(rig.report(), "");
}

TEST_F(ChannelTest, BreakBeforeAScreenOrPrinterItemPrintsNothingOfIt) {
    struct Row {
        const char* name;
        OutputChannel channel;
        bool number;
    };
    const Row rows[] = {
        {"screen text", SCREEN_CHANNEL, false},
        {"screen number", SCREEN_CHANNEL, true},
        {"printer text", PRINTER_CHANNEL, false},
        {"printer number", PRINTER_CHANNEL, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.locate(10, 5);
        rig.request_break();
        // A value that cannot be printed: the break is honoured before the
        // number is formed.
        EXPECT_THROW(row.number ? print_number(rig.run, row.channel, std::numeric_limits<Extended>::quiet_NaN(), PLACE)
                                : print_text(rig.run, row.channel, "TEXT", PLACE),
                     BreakRequest);
        EXPECT_EQ(rig.row(10), rig.screen_line(""));
        rig.expect_cursor(10, 5);
        EXPECT_EQ(rig.printer.calls(), 0u);
    }
}

TEST_F(ChannelTest, FileItemsLineEndsAndMovesDoNotTestForABreak) {
    Rig rig;
    rig.open_report();
    rig.locate(10, 1);
    rig.request_break();
    print_text(rig.run, REPORT_FILE, "A", PLACE);
    print_number(rig.run, REPORT_FILE, 1, PLACE);
    for (const OutputChannel channel : {SCREEN_CHANNEL, PRINTER_CHANNEL, REPORT_FILE}) {
        move_to_column(rig.run, channel, 3, PLACE);
        end_line(rig.run, channel, PLACE);
    }
    EXPECT_EQ(rig.report(), "A 1 \r\n  \r\n");
    EXPECT_EQ(rig.printer.printed(), "  \r\n");
    rig.expect_cursor(11, 1);
    // The break is still pending and the next screen item honours it.
    EXPECT_THROW(print_text(rig.run, SCREEN_CHANNEL, "TEXT", PLACE), BreakRequest);
    EXPECT_EQ(rig.row(11), rig.screen_line(""));
}

// A screen or printer device given as the report file keeps that device's
// column, and a move on it follows the file rule: a new line only when the
// position is past the target.
TEST_F(ChannelTest, DeviceReportFileMovesByTheFileRule) {
    const std::string first_cell = "  101.0 W   ";
    const std::string name = letters(21);
    // A cell reaching column 33, a move to 34, then one back to column 3.
    const auto write_items = [&](Rig& rig) {
        print_text(rig.run, REPORT_FILE, first_cell + name, PLACE);
        EXPECT_EQ(file_print_column(rig.run, 1, PLACE), 33);
        move_to_column(rig.run, REPORT_FILE, 34, PLACE);
        print_text(rig.run, REPORT_FILE, "CELL", PLACE);
        move_to_column(rig.run, REPORT_FILE, 3, PLACE);
        print_text(rig.run, REPORT_FILE, "X", PLACE);
    };
    {
        SCOPED_TRACE("SCRN:");
        Rig rig;
        rig.locate(10, 1);
        rig.open_report("SCRN:");
        write_items(rig);
        EXPECT_EQ(rig.row(10), rig.screen_line(first_cell + name + "CELL"));
        EXPECT_EQ(rig.row(11), rig.screen_line("  X"));
    }
    {
        SCOPED_TRACE("LPT1:");
        Rig rig;
        rig.open_report("LPT1:");
        write_items(rig);
        EXPECT_EQ(rig.printer.printed(), first_cell + name + "CELL\r\n  X");
        EXPECT_EQ(rig.printer_column(), 3);
    }
}

}  // namespace
}  // namespace veldaro
