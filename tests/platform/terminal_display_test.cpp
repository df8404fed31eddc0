// The terminal display's output, write by write. What a real terminal makes
// of it is checked in tmux (terminal_tmux_test.cpp).
#include "platform/terminal_display.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/escape_sequences.hpp"

namespace veldaro {
namespace {

std::size_t count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::size_t cursor_moves(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) ++end;
        if (end < text.size() && text[end] == 'H') ++n;
    }
    return n;
}

// A console driven by hand: the test changes cells and tells the display,
// as the console model does.
class TerminalDisplayTest : public ::testing::Test {
protected:
    TerminalDisplayTest() { display_.start(DisplayStart{}); }

    void put(int row, int col, std::uint8_t ch, std::uint8_t attr = TEXT_ATTRIBUTE) {
        console_.cells[screen_cell_index(row, col)] = {ch, attr};
        display_.cell_changed(console_, row, col);
    }
    void write_text(int row, int col, std::string_view text) {
        for (char ch : text) put(row, col++, static_cast<std::uint8_t>(ch));
        console_.cursor_row = row;
        console_.cursor_col = col;
    }
    // The writes of one operation.
    template <typename F>
    std::vector<std::string> operation(F&& body) {
        writes_.clear();
        display_.operation_begin(console_);
        body();
        display_.operation_end(console_);
        return writes_;
    }

    std::vector<std::string> writes_;
    std::optional<TerminalSize> resized_;
    Console console_;
    TerminalDisplay display_{[this](std::string_view bytes) { writes_.emplace_back(bytes); }, TerminalSize{},
                             [this] { return std::exchange(resized_, std::nullopt); }};
};

TEST_F(TerminalDisplayTest, StartSetsTheWindowAndHidesTheCursor) {
    writes_.clear();
    TerminalDisplay display([this](std::string_view b) { writes_.emplace_back(b); }, TerminalSize{}, nullptr);
    DisplayStart start;
    start.cursor_row = 7;
    start.cursor_col = 12;
    display.start(start);
    ASSERT_EQ(writes_.size(), 1u);
    EXPECT_EQ(writes_[0], std::string(esc::SET_WINDOW_REGION) + std::string(esc::HIDE_CURSOR) + "\x1b[7;12H");
}

TEST_F(TerminalDisplayTest, AnOperationIsOneWriteWithOneCursorMovePerRun) {
    const auto writes = operation([&] { write_text(3, 1, "HELLO"); });
    ASSERT_EQ(writes.size(), 1u);
    // The cursor is already hidden; the run is placed once and ends where the console's cursor is.
    EXPECT_EQ(writes[0], "\x1b[3;1H\x1b[0mHELLO");

    const auto two_rows = operation([&] {
        write_text(5, 79, "ab");
        write_text(6, 1, "cd");
    });
    ASSERT_EQ(two_rows.size(), 1u);
    EXPECT_EQ(cursor_moves(two_rows[0]), 2u);
    EXPECT_EQ(count(two_rows[0], esc::HIDE_CURSOR), 0u);
}

TEST_F(TerminalDisplayTest, TheNextOperationGoesOnWhereTheLastLeftTheTerminal) {
    operation([&] { write_text(3, 1, "AB"); });
    const auto writes = operation([&] { write_text(3, 3, "CD"); });
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], "CD") << "neither the position nor the colours are sent again";
}

// Each row: the cursor is left at `from`, then the console's cursor moves
// to `to` with nothing drawn.
TEST_F(TerminalDisplayTest, TheCursorMovesInTheFewestBytes) {
    struct Row {
        const char* name;
        int from_row, from_col, to_row, to_col;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"column 1 of the same row", 7, 10, 7, 1, "\r"},
        {"column 1 of the next row", 7, 10, 8, 1, "\r\n"},
        {"from row 23 to row 24", 23, 5, 24, 1, "\r\n"},
        {"from row 24 a line feed would scroll", 24, 5, 25, 1, "\x1b[25;1H"},
        {"two rows down", 7, 10, 9, 1, "\x1b[9;1H"},
        {"another column of the next row", 7, 10, 8, 2, "\x1b[8;2H"},
        {"up a row", 7, 10, 6, 1, "\x1b[6;1H"},
        {"along the row", 7, 10, 7, 20, "\x1b[7;20H"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        operation([&] {
            console_.cursor_row = row.from_row;
            console_.cursor_col = row.from_col;
        });
        const auto writes = operation([&] {
            console_.cursor_row = row.to_row;
            console_.cursor_col = row.to_col;
        });
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0], row.expected);
    }
}

// A character in the last column leaves the terminal holding a wrap, which
// terminals settle differently: the next position is sent in full.
TEST_F(TerminalDisplayTest, AfterTheLastColumnThePositionIsSentInFull) {
    operation([&] { write_text(7, 78, "ab"); });
    const auto writes = operation([&] {
        write_text(7, 80, "c");
        console_.cursor_row = 8;
        console_.cursor_col = 1;
    });
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], "c\x1b[8;1H");
}

TEST_F(TerminalDisplayTest, NothingChangedNothingWritten) {
    operation([&] { write_text(2, 1, "x"); });
    EXPECT_TRUE(operation([] {}).empty());
}

TEST_F(TerminalDisplayTest, CellsShowTheirGlyphsNeverControlBytes) {
    // The codes that act as controls in a write show as glyphs once in a cell.
    const std::vector<std::uint8_t> codes = {0, 1, 7, 8, 9, 10, 13, 27, 127, 176, 248, 255};
    const auto writes = operation([&] {
        int col = 1;
        for (std::uint8_t code : codes) put(1, col++, code);
    });
    ASSERT_EQ(writes.size(), 1u);
    std::string glyphs;
    for (std::uint8_t code : codes) glyphs += cp437_to_utf8(code);
    // The cursor already stands in row 1, column 1; a carriage return brings it back.
    EXPECT_EQ(writes[0], "\x1b[0m" + glyphs + "\r");
    EXPECT_NE(glyphs.find("\u263A\u2022\u25D8\u25CB\u25D9\u266A\u2190\u2302\u2591\u00B0\u00A0"), std::string::npos);
}

TEST_F(TerminalDisplayTest, AttributesBecomeColours) {
    const auto writes = operation([&] {
        put(1, 1, 'a', 0x1F);  // bright white on blue
        put(1, 2, 'b', 0x1F);
        put(1, 3, 'c', 0xC4);  // red on red, blinking
        put(1, 4, 'd');
    });
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], "\x1b[0;97;44mab\x1b[0;31;41;5mc\x1b[0md\r");
}

TEST_F(TerminalDisplayTest, AScrollIsTheRegionsOwnNotARepaint) {
    operation([&] { write_text(24, 1, "bottom"); });
    const auto writes = operation([&] {
        display_.window_scrolled(console_);
        console_.cursor_row = 24;
        console_.cursor_col = 1;
    });
    ASSERT_EQ(writes.size(), 1u);
    // To column 1 of row 24 where the cursor stands, then the region scrolls.
    EXPECT_EQ(writes[0], "\r\x1b" "D");
}

TEST_F(TerminalDisplayTest, TheCursorShowsOnlyWhileALineIsTyped) {
    console_.cursor_visible = true;
    const auto shown = operation([&] { write_text(10, 1, "? "); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "\x1b[10;1H\x1b[0m? " + std::string(esc::SHOW_CURSOR));

    // A typed character is drawn where the cursor stands, as an echo.
    const auto typed = operation([&] { write_text(10, 3, "7"); });
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0], "7");

    // Drawing away from the cursor hides it while the cells are drawn.
    const auto elsewhere = operation([&] {
        write_text(10, 1, "!");
        console_.cursor_col = 4;
    });
    ASSERT_EQ(elsewhere.size(), 1u);
    EXPECT_EQ(elsewhere[0], std::string(esc::HIDE_CURSOR) + "\r!\x1b[10;4H" + std::string(esc::SHOW_CURSOR));

    console_.cursor_visible = false;
    const auto hidden = operation([] {});
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0], esc::HIDE_CURSOR);
}

TEST_F(TerminalDisplayTest, BellAndClear) {
    operation([&] { write_text(5, 3, "x"); });
    const auto writes = operation([&] {
        display_.bell(console_);
        display_.screen_cleared(console_);
        console_.cursor_row = 1;
        console_.cursor_col = 1;
    });
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], std::string(esc::BELL) + std::string(esc::ERASE_SCREEN) + "\x1b[1;1H");
}

TEST_F(TerminalDisplayTest, AResizeRepaintsFromWhatWasShown) {
    operation([&] { write_text(2, 5, "kept"); });
    console_.cells[0] = {'x', TEXT_ATTRIBUTE};  // a change no operation reported: not shown
    resized_ = TerminalSize{30, 100};
    writes_.clear();
    display_.check_resize();
    ASSERT_EQ(writes_.size(), 1u);
    // The colours survive a resize; the cursor's position does not.
    EXPECT_EQ(writes_[0], std::string(esc::SET_WINDOW_REGION) + std::string(esc::ERASE_SCREEN) + "\x1b[2;5Hkept");
    writes_.clear();
    display_.check_resize();
    EXPECT_TRUE(writes_.empty()) << "no resize, no repaint";
}

TEST_F(TerminalDisplayTest, ASmallTerminalShowsOnlyWhyUntilItIsLargeEnough) {
    operation([&] { write_text(2, 5, "kept"); });
    resized_ = TerminalSize{20, 60};
    const auto small = operation([&] {
        write_text(3, 1, "hidden");
        display_.window_scrolled(console_);
        display_.bell(console_);
    });
    ASSERT_EQ(small.size(), 1u);
    // No region, a blank screen, the line at the top left; the bell still rings.
    EXPECT_EQ(small[0], "\x1b[r\x1b[2J\x1b[1;1HVELDARO needs a terminal of 80 x 25; this one is 60 x 20.\x07");
    EXPECT_TRUE(operation([&] { write_text(4, 1, "more"); }).empty()) << "nothing drawn while small";

    resized_ = TerminalSize{25, 80};
    writes_.clear();
    display_.check_resize();
    ASSERT_EQ(writes_.size(), 1u);
    // Everything the console holds by now, the cursor after the last text.
    EXPECT_EQ(writes_[0], "\x1b[1;24r\x1b[2J\x1b[2;5Hkept\r\nhidden\r\nmore");
}

TEST_F(TerminalDisplayTest, TheSmallTerminalsLineGivesItsSizeWithinItsWidth) {
    struct Case {
        TerminalSize size;
        std::string line;
    };
    const Case cases[] = {
        {{24, 80}, "VELDARO needs a terminal of 80 x 25; this one is 80 x 24."},
        {{25, 79}, "VELDARO needs a terminal of 80 x 25; this one is 79 x 25."},
        {{50, 20}, "VELDARO needs a term"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writes_.clear();
        TerminalDisplay display([this](std::string_view b) { writes_.emplace_back(b); }, c.size, nullptr);
        display.start(DisplayStart{});
        ASSERT_EQ(writes_.size(), 1u);
        EXPECT_EQ(writes_[0], "\x1b[?25l\x1b[0m\x1b[r\x1b[2J\x1b[1;1H" + c.line);
    }
}

TEST_F(TerminalDisplayTest, AStopHandsTheTerminalBackAndTheContinueRepaintsAll) {
    console_.cursor_visible = true;
    operation([&] { write_text(10, 1, "? "); });
    writes_.clear();
    display_.suspend();
    ASSERT_EQ(writes_.size(), 1u);
    EXPECT_EQ(writes_[0], "\x1b[10;3H" + std::string(esc::TERMINAL_RESTORE));

    EXPECT_TRUE(operation([&] { write_text(11, 1, "x"); }).empty()) << "nothing drawn while stopped";

    writes_.clear();
    display_.resume(TerminalSize{});
    ASSERT_EQ(writes_.size(), 1u);
    // Nothing about the terminal is assumed: cursor hidden, region, colours,
    // a cleared screen, every cell, then the visible cursor where it stands.
    EXPECT_EQ(writes_[0], "\x1b[?25l\x1b[1;24r\x1b[0m\x1b[2J\x1b[10;1H?\r\nx\x1b[?25h");
}

TEST_F(TerminalDisplayTest, RestoreHandsBackOnceWhereTheConsoleLeftTheCursor) {
    operation([&] { write_text(12, 1, "Error 53"); });
    writes_.clear();
    display_.restore(console_);
    display_.finish();
    display_.restore(console_);
    ASSERT_EQ(writes_.size(), 1u);
    EXPECT_EQ(writes_[0], "\x1b[12;9H" + std::string(esc::TERMINAL_RESTORE));
    EXPECT_TRUE(operation([&] { write_text(1, 1, "late"); }).empty()) << "nothing after the hand-back";
}

// Default colours, cursor saved, scrolling region reset, cursor restored,
// cursor shown: the bytes spelled out.
TEST(EscapeSequences, TheRestoreSequence) {
    EXPECT_EQ(esc::TERMINAL_RESTORE, "\x1b[0m\x1b" "7\x1b[r\x1b" "8\x1b[?25h");
}

}  // namespace
}  // namespace veldaro
