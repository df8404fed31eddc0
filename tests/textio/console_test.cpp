#include "textio/console.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/expect_error.hpp"
#include "support/screen_text.hpp"

namespace veldaro {
namespace {

using testing::error_thrown;

using testing::row_text;
using testing::screen_blank;

constexpr Place kPlace = 60101;

// Records the sink calls as short words, with the cells a call could need.
struct RecordingSink : DisplaySink {
    void operation_begin(const Console&) override { log.push_back("begin"); }
    void cell_changed(const Console& c, int row, int col) override {
        log.push_back("cell " + std::to_string(row) + "," + std::to_string(col) + "=" +
                      static_cast<char>(console_cell(c, row, col).ch));
    }
    void row_left(const Console&, int from, int to) override {
        log.push_back("left " + std::to_string(from) + ">" + std::to_string(to));
    }
    void window_scrolled(const Console&) override { log.push_back("scrolled"); }
    void screen_clearing(const Console& c) override {
        log.push_back("clearing " + row_text(c, 1));
    }
    void screen_cleared(const Console&) override { log.push_back("cleared"); }
    void bell(const Console&) override { log.push_back("bell"); }
    void mode_changed(const Console& c) override {
        log.push_back("mode " + std::to_string(c.mode));
    }
    void operation_end(const Console& c) override {
        log.push_back("end " + std::to_string(c.cursor_row) + "," + std::to_string(c.cursor_col));
    }
    void restore(const Console&) override { log.push_back("restore"); }

    std::vector<std::string> log;
};

Console started(std::uint8_t mode = 3, DisplaySink* sink = nullptr) {
    Console c;
    DisplayStart start;
    start.mode = mode;
    console_start(c, start, sink);
    return c;
}

void put_at(Console& c, int row, int col, std::string_view text) {
    console_locate(c, row, col, kPlace);
    console_write(c, text);
}

// Each row of the screen gets its own marker at column 1, so a scroll shows.
void mark_rows(Console& c) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        put_at(c, row, 1, "R" + std::to_string(row));
    }
}

TEST(ConsoleStart, TakesTheDisplayStateAndHidesTheCursor) {
    struct Row {
        const char* name;
        std::uint8_t mode;
        int row, col;
        int width, want_row, want_col;
    };
    const Row rows[] = {
        {"40-column mode 0", 0, 5, 7, 40, 5, 7},
        {"40-column mode 1", 1, 1, 1, 40, 1, 1},
        {"80-column mode 2", 2, 25, 80, 80, 25, 80},
        {"80-column mode 3", 3, 12, 30, 80, 12, 30},
        {"monochrome mode 7", 7, 3, 3, 80, 3, 3},
        {"taller screen: row kept on the 25", 3, 43, 1, 80, 25, 1},
        {"column beyond 40 columns", 1, 2, 60, 40, 2, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Console c;
        c.wrap_pending = true;
        c.attribute = 0x70;
        c.cursor_visible = true;
        const DisplayStart start{row.mode, 1, row.row, row.col, CursorShape{0, 13, true}};
        console_start(c, start, nullptr);
        EXPECT_EQ(c.mode, row.mode);
        EXPECT_EQ(c.start_mode, row.mode);
        EXPECT_EQ(c.page, 1);
        EXPECT_EQ(c.width, row.width);
        EXPECT_EQ(c.cursor_row, row.want_row);
        EXPECT_EQ(c.cursor_col, row.want_col);
        EXPECT_EQ(c.attribute, TEXT_ATTRIBUTE);
        EXPECT_FALSE(c.wrap_pending);
        EXPECT_FALSE(c.cursor_visible);
        EXPECT_EQ(c.start_shape.end_line, 13);
        EXPECT_TRUE(c.start_shape.hidden);
    }
}

TEST(ConsoleClear, BlanksAllRowsAndHomesTheCursor) {
    Console c = started();
    mark_rows(c);
    put_at(c, 24, 1, std::string(80, 'x'));
    ASSERT_TRUE(c.wrap_pending);
    console_clear(c);
    EXPECT_TRUE(screen_blank(c));
    EXPECT_EQ(c.cursor_row, 1);
    EXPECT_EQ(c.cursor_col, 1);
    EXPECT_FALSE(c.wrap_pending);
}

struct WriteCase {
    const char* name;
    int row, col;                     // where the first write starts
    std::vector<std::string> writes;  // one console_write each
    int end_row, end_col;
    bool pending;
    std::vector<std::pair<int, std::string>> want;  // rows after the writes
};

void run_write_cases(const std::vector<WriteCase>& cases) {
    for (const WriteCase& w : cases) {
        SCOPED_TRACE(w.name);
        Console c = started();
        mark_rows(c);
        console_locate(c, w.row, w.col, kPlace);
        for (const std::string& text : w.writes) console_write(c, text);
        EXPECT_EQ(c.cursor_row, w.end_row);
        EXPECT_EQ(c.cursor_col, w.end_col);
        EXPECT_EQ(c.wrap_pending, w.pending);
        for (const auto& [row, text] : w.want) {
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_EQ(row_text(c, row), text);
        }
    }
}

TEST(ConsoleWrite, WrapsAndScrollsOnlyTheWindow) {
    const std::string full(80, 'x');
    run_write_cases({
        {"80 characters from column 1 end on the next row", 10, 1, {full}, 11, 1, false,
         {{10, full}, {11, "R11"}}},
        {"a line end then leaves that row alone", 10, 1, {full, "\r"}, 12, 1, false,
         {{10, full}, {11, "R11"}, {12, "R12"}}},
        {"last cell of row 24 owes the scroll", 24, 1, {full}, 24, 1, true,
         {{1, "R1"}, {23, "R23"}, {24, full}, {25, "R25"}}},
        {"the next write scrolls first", 24, 1, {full, "a"}, 24, 2, false,
         {{1, "R2"}, {22, "R23"}, {23, full}, {24, "a"}, {25, "R25"}}},
        {"a line end after the owed scroll scrolls once more", 24, 1, {full, "\r"}, 24, 1, false,
         {{1, "R3"}, {22, full}, {23, ""}, {24, ""}, {25, "R25"}}},
        {"an empty write settles the owed scroll", 24, 1, {full, ""}, 24, 1, false,
         {{23, full}, {24, ""}}},
        {"a wrap inside a write scrolls at once", 24, 80, {"xy"}, 24, 2, false,
         {{1, "R2"}, {23, "R24" + std::string(76, ' ') + "x"}, {24, "y"}}},
        {"line end on row 24 keeps row 25", 24, 4, {"\r"}, 24, 1, false,
         {{1, "R2"}, {23, "R24"}, {24, ""}, {25, "R25"}}},
        {"line feed is a line end too", 5, 3, {"\n"}, 6, 1, false, {{5, "R5"}, {6, "R6"}}},
        {"line end on row 25 scrolls the window", 25, 4, {"\r"}, 24, 1, false,
         {{23, "R24"}, {24, ""}, {25, "R25"}}},
        {"last cell of row 25 owes the scroll from row 24", 25, 80, {"z"}, 24, 1, true,
         {{24, "R24"}, {25, "R25" + std::string(76, ' ') + "z"}}},
        {"row 25 wrap inside a write scrolls at once", 25, 80, {"zq"}, 24, 2, false,
         {{23, "R24"}, {24, "q"}, {25, "R25" + std::string(76, ' ') + "z"}}},
        {"tab at column 1 writes 8 blanks", 3, 1, {"\tA"}, 3, 10, false,
         {{3, "        A"}}},
        {"tab at column 5 reaches column 9", 3, 5, {"\t"}, 3, 9, false, {{3, "R3"}}},
        {"tab at column 80 writes one blank and wraps", 3, 80, {"\t"}, 4, 1, false,
         {{3, "R3"}, {4, "R4"}}},
        {"tab filling row 24 as the last byte owes the scroll", 24, 75, {"\t"}, 24, 1, true,
         {{24, "R24"}}},
        {"tab filling row 24 inside a write scrolls", 24, 75, {"\tk"}, 24, 2, false,
         {{23, "R24"}, {24, "k"}}},
        {"bell stores nothing and does not move", 7, 2, {"\a"}, 7, 2, false, {{7, "R7"}}},
        {"other control codes show as glyphs", 8, 1,
         {std::string("\x00\x01\x06\x08\x0e\x1b\x7f\xff", 8)}, 8, 9, false,
         {{8, std::string("\x00\x01\x06\x08\x0e\x1b\x7f\xff", 8)}}},
        {"code 11 homes the cursor", 9, 9, {"\x0bQ"}, 1, 2, false, {{1, "Q1"}}},
        {"code 12 clears and the write goes on", 9, 9, {"ab\x0c" "cd"}, 1, 3, false,
         {{1, "cd"}, {9, ""}, {25, ""}}},
    });
}

TEST(ConsoleWrite, CursorCodes) {
    run_write_cases({
        {"left from column 1 goes to the end of the row above", 5, 1, {"\x1d"}, 4, 80, false, {}},
        {"left at row 1, column 1 does not move", 1, 1, {"\x1d"}, 1, 1, false, {}},
        {"left inside a row", 5, 7, {"\x1d"}, 5, 6, false, {}},
        {"right past the last column goes to the next row", 10, 80, {"\x1c"}, 11, 1, false, {}},
        {"right at the last column of row 24 stays", 24, 80, {"\x1c"}, 24, 80, false, {}},
        {"right at the last column of row 25 stays", 25, 80, {"\x1c"}, 25, 80, false, {}},
        {"right inside a row", 25, 3, {"\x1c"}, 25, 4, false, {}},
        {"up keeps the column", 10, 7, {"\x1e"}, 9, 7, false, {}},
        {"up on row 1 does not move", 1, 7, {"\x1e"}, 1, 7, false, {}},
        {"down keeps the column", 10, 7, {"\x1f"}, 11, 7, false, {}},
        {"down on row 24 does not move", 24, 7, {"\x1f"}, 24, 7, false, {}},
        {"down on row 25 does not move", 25, 7, {"\x1f"}, 25, 7, false, {}},
        {"cursor codes leave the cells alone", 12, 1, {"\x1c\x1c\x1d\x1e\x1f"}, 12, 2, false,
         {{11, "R11"}, {12, "R12"}, {13, "R13"}}},
    });
}

TEST(ConsoleWrite, FortyColumnsWrapAtColumn40) {
    Console c = started(1);
    put_at(c, 2, 39, "abc");
    EXPECT_EQ(row_text(c, 2), std::string(38, ' ') + "ab");
    EXPECT_EQ(row_text(c, 3), "c");
    EXPECT_EQ(c.cursor_row, 3);
    EXPECT_EQ(c.cursor_col, 2);
}

TEST(ConsoleWrite, CellsTakeTheAttribute) {
    Console c = started();
    put_at(c, 1, 1, "A");
    EXPECT_EQ(console_cell(c, 1, 1), (Cell{'A', TEXT_ATTRIBUTE}));
}

TEST(ConsoleLocate, AcceptsTheScreenAndRaisesError5Outside) {
    struct Row {
        const char* name;
        std::uint8_t mode;
        std::optional<int> row, col;
        bool fails;
        int want_row, want_col;  // from (7, 9)
    };
    const Row rows[] = {
        {"row 25, column 1", 3, 25, 1, false, 25, 1},
        {"row 1, column 80", 3, 1, 80, false, 1, 80},
        {"row omitted", 3, std::nullopt, 30, false, 7, 30},
        {"column omitted", 3, 12, std::nullopt, false, 12, 9},
        {"both omitted", 3, std::nullopt, std::nullopt, false, 7, 9},
        {"row 26", 3, 26, 1, true, 7, 9},
        {"row 0", 3, 0, 1, true, 7, 9},
        {"column 0", 3, 1, 0, true, 7, 9},
        {"column 81 in 80 columns", 3, 1, 81, true, 7, 9},
        {"column 41 in 40 columns", 1, 1, 41, true, 7, 9},
        {"column 40 in 40 columns", 1, 1, 40, false, 1, 40},
        {"bad row with an omitted column", 3, 26, std::nullopt, true, 7, 9},
        {"bad column with an omitted row", 1, std::nullopt, 41, true, 7, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSink sink;
        Console c = started(row.mode, &sink);
        console_locate(c, 7, 9, kPlace);
        sink.log.clear();
        if (row.fails) {
            const RunError e = error_thrown([&] {
                console_locate(c, row.row, row.col, kPlace);
            }, RunError(0, 0));
            EXPECT_EQ(e.number, ERR_ILLEGAL_FUNCTION);
            EXPECT_EQ(e.place, kPlace);
            EXPECT_TRUE(sink.log.empty());
        } else {
            console_locate(c, row.row, row.col, kPlace);
        }
        EXPECT_EQ(c.cursor_row, row.want_row);
        EXPECT_EQ(c.cursor_col, row.want_col);
    }
}

TEST(ConsoleLocate, AColumnDropsTheOwedScrollARowAloneKeepsIt) {
    const std::string full(80, 'x');
    {
        SCOPED_TRACE("column given");
        Console c = started();
        put_at(c, 24, 1, full);
        console_locate(c, 24, 1, kPlace);
        EXPECT_FALSE(c.wrap_pending);
        console_write(c, "a");
        EXPECT_EQ(row_text(c, 24), "a" + full.substr(1));
        EXPECT_EQ(row_text(c, 23), "");
    }
    {
        SCOPED_TRACE("row alone");
        Console c = started();
        put_at(c, 24, 1, full);
        console_locate(c, 5, std::nullopt, kPlace);
        EXPECT_TRUE(c.wrap_pending);
        console_write(c, "a");
        EXPECT_EQ(row_text(c, 23), full);
        EXPECT_EQ(row_text(c, 24), "a");
        EXPECT_EQ(row_text(c, 5), "");
        EXPECT_EQ(c.cursor_row, 24);
        EXPECT_EQ(c.cursor_col, 2);
    }
}

TEST(ConsoleSetWidth, SwitchesToTheTwinModeOrRaisesError5) {
    struct Row {
        const char* name;
        std::uint8_t mode;
        int columns;
        bool fails;
        bool switches;
        std::uint8_t want_mode;
        int want_width;
    };
    const Row rows[] = {
        {"80 in mode 3 changes nothing", 3, 80, false, false, 3, 80},
        {"80 in mode 2 changes nothing", 2, 80, false, false, 2, 80},
        {"80 in monochrome changes nothing", 7, 80, false, false, 7, 80},
        {"40 in mode 1 changes nothing", 1, 40, false, false, 1, 40},
        {"80 in mode 1 gives mode 3", 1, 80, false, true, 3, 80},
        {"80 in mode 0 gives mode 2", 0, 80, false, true, 2, 80},
        {"40 in mode 3 gives mode 1", 3, 40, false, true, 1, 40},
        {"40 in mode 2 gives mode 0", 2, 40, false, true, 0, 40},
        {"80 in graphics mode 4 gives mode 6", 4, 80, false, true, 6, 80},
        {"80 in graphics mode 5 gives mode 6", 5, 80, false, true, 6, 80},
        {"40 in graphics mode 6 gives mode 4", 6, 40, false, true, 4, 40},
        {"40 in monochrome has no twin", 7, 40, true, false, 7, 80},
        {"an unknown mode has no twin", 19, 40, true, false, 19, 80},
        {"100 columns", 3, 100, true, false, 3, 80},
        {"0 columns", 1, 0, true, false, 1, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Console c;
        console_start(c, DisplayStart{row.mode, 2, 1, 1, {}}, nullptr);
        put_at(c, 5, 3, "TEXT");
        put_at(c, 24, 1, std::string(static_cast<std::size_t>(c.width), 'x'));
        console_set_cursor_visible(c, true);
        if (row.fails) {
            const RunError e = error_thrown([&] {
                console_set_width(c, row.columns, kPlace);
            }, RunError(0, 0));
            EXPECT_EQ(e.number, ERR_ILLEGAL_FUNCTION);
            EXPECT_EQ(e.place, kPlace);
        } else {
            console_set_width(c, row.columns, kPlace);
        }
        EXPECT_EQ(c.mode, row.want_mode);
        EXPECT_EQ(c.width, row.want_width);
        EXPECT_EQ(c.start_mode, row.mode);
        if (row.switches) {
            EXPECT_TRUE(screen_blank(c));
            EXPECT_EQ(c.cursor_row, 1);
            EXPECT_EQ(c.cursor_col, 1);
            EXPECT_EQ(c.page, 0);
            EXPECT_FALSE(c.wrap_pending);
            EXPECT_FALSE(c.cursor_visible);
        } else {
            EXPECT_EQ(row_text(c, 5), "  TEXT");
            EXPECT_EQ(c.cursor_row, 24);
            EXPECT_TRUE(c.wrap_pending);
            EXPECT_EQ(c.page, 2);
            EXPECT_TRUE(c.cursor_visible);
        }
    }
}

TEST(ConsoleRestore, SwitchesBackToTheStartModeBlank) {
    Console c;
    console_start(c, DisplayStart{1, 0, 10, 5, CursorShape{6, 7, false}}, nullptr);
    console_set_width(c, 80, kPlace);
    put_at(c, 3, 1, "Error 53  at pgm-ctr: 1 ");
    console_restore(c);
    EXPECT_EQ(c.mode, 1);
    EXPECT_EQ(c.width, 40);
    EXPECT_TRUE(screen_blank(c));
    EXPECT_EQ(c.cursor_row, 1);
    EXPECT_EQ(c.cursor_col, 1);
    EXPECT_TRUE(c.cursor_visible);
}

TEST(ConsoleRestore, LeavesTheScreenWhenTheModeIsUnchanged) {
    Console c;
    console_start(c, DisplayStart{3, 0, 1, 1, CursorShape{6, 7, true}}, nullptr);
    put_at(c, 3, 1, "Error 53  at pgm-ctr: 1 ");
    console_restore(c);
    EXPECT_EQ(row_text(c, 3), "Error 53  at pgm-ctr: 1");
    EXPECT_EQ(c.cursor_row, 3);
    EXPECT_EQ(c.cursor_col, 25);
    EXPECT_FALSE(c.cursor_visible);  // it was hidden at start-up
}

TEST(ConsoleSink, EventsComeInOrderInsideOneBracket) {
    struct Row {
        const char* name;
        std::uint8_t mode;
        void (*setup)(Console&);
        void (*op)(Console&);
        std::vector<std::string> log;
    };
    const auto none = [](Console&) {};
    const Row rows[] = {
        {"characters, then a line end", 3, none,
         [](Console& c) { console_write(c, "ab\r"); },
         {"begin", "cell 1,1=a", "cell 1,2=b", "left 1>2", "end 2,1"}},
        {"a wrap reports the row left", 3,
         [](Console& c) { console_locate(c, 3, 80, kPlace); },
         [](Console& c) { console_write(c, "z"); },
         {"begin", "cell 3,80=z", "left 3>4", "end 4,1"}},
        {"line end on row 24 scrolls", 3,
         [](Console& c) { console_locate(c, 24, 1, kPlace); },
         [](Console& c) { console_write(c, "\r"); },
         {"begin", "left 24>25", "scrolled", "end 24,1"}},
        {"line end on row 25 scrolls from row 24", 3,
         [](Console& c) { console_locate(c, 25, 1, kPlace); },
         [](Console& c) { console_write(c, "\n"); },
         {"begin", "left 24>25", "scrolled", "end 24,1"}},
        {"the owed scroll comes first in the next write", 3,
         [](Console& c) { put_at(c, 24, 80, "w"); },
         [](Console& c) { console_write(c, "\a"); },
         {"begin", "left 24>25", "scrolled", "bell", "end 24,1"}},
        {"the last cell of row 24 reports nothing yet", 3,
         [](Console& c) { console_locate(c, 24, 80, kPlace); },
         [](Console& c) { console_write(c, "w"); },
         {"begin", "cell 24,80=w", "end 24,1"}},
        {"code 12 clears inside the write", 3,
         [](Console& c) { console_write(c, "old"); },
         [](Console& c) { console_write(c, "\x0cn"); },
         {"begin", "clearing old", "cleared", "cell 1,1=n", "end 1,2"}},
        {"cursor down and right to a lower row", 3, none,
         [](Console& c) { console_write(c, "\x1f\x1e\x1d\x0b"); },
         {"begin", "left 1>2", "end 1,1"}},
        {"clear", 3, [](Console& c) { console_write(c, "old"); },
         [](Console& c) { console_clear(c); }, {"begin", "clearing old", "cleared", "end 1,1"}},
        {"locate downward", 3, none,
         [](Console& c) { console_locate(c, 10, 25, kPlace); },
         {"begin", "left 1>10", "end 10,25"}},
        {"locate upward", 3, [](Console& c) { console_locate(c, 10, 25, kPlace); },
         [](Console& c) { console_locate(c, 2, 1, kPlace); }, {"begin", "end 2,1"}},
        {"width change", 1, [](Console& c) { console_write(c, "old"); },
         [](Console& c) { console_set_width(c, 80, kPlace); },
         {"begin", "clearing old", "cleared", "mode 3", "end 1,1"}},
        {"width already right", 3, none,
         [](Console& c) { console_set_width(c, 80, kPlace); }, {}},
        {"cursor shown", 3, none,
         [](Console& c) { console_set_cursor_visible(c, true); }, {"begin", "end 1,1"}},
        {"restore in the start mode", 3, [](Console& c) { console_write(c, "E"); },
         [](Console& c) { console_restore(c); }, {"begin", "restore", "end 1,2"}},
        {"restore after a width change", 1,
         [](Console& c) {
             console_set_width(c, 80, kPlace);
             console_write(c, "E");
         },
         [](Console& c) { console_restore(c); },
         {"begin", "clearing E", "cleared", "mode 1", "restore", "end 1,1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSink sink;
        Console c = started(row.mode, &sink);
        row.setup(c);
        sink.log.clear();
        row.op(c);
        EXPECT_EQ(sink.log, row.log);
    }
}

TEST(ConsoleSink, StartIsOneBracket) {
    RecordingSink sink;
    const Console c = started(3, &sink);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"begin", "end 1,1"}));
    EXPECT_EQ(c.sink, &sink);
}

}  // namespace
}  // namespace veldaro
