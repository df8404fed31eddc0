#include "textio/line_input.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "support/expect_error.hpp"
#include "support/scripted_keys.hpp"
#include "support/screen_text.hpp"
#include "textio/run_state.hpp"

namespace veldaro {
namespace {

using testing::row_text;
using testing::ScriptedKeys;

constexpr Place kPlace = 60201;

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Records whether the cursor showed each time the reader looked for a key.
class ProbeKeys : public ScriptedKeys {
public:
    explicit ProbeKeys(const Console& console) : console_(console) {}
    std::optional<Key> wait_key() override {
        visible_at_wait.push_back(console_.cursor_visible);
        return ScriptedKeys::wait_key();
    }
    std::vector<bool> visible_at_wait;

private:
    const Console& console_;
};

class LineInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        console_start(run.console, DisplayStart{}, nullptr);
        arithmetic_reset(run.arith);
        run.keys = &keys;
    }

    // Types `typed` (with its Enter) at an empty prompt on row 1.
    void answer(std::string_view typed) {
        keys.type(typed);
        read_prompted_line(run, "", false);
    }

    std::string line() const {
        return std::string(reinterpret_cast<const char*>(run.input.chars.data()), run.input.length);
    }

    // Three number items, each stored as a single.
    std::vector<std::uint32_t> three_numbers() {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 3; ++i) out.push_back(bits(store_single(next_number_item(run))));
        return out;
    }

    // Expects the statement end to raise `number`, or nothing when it is 0.
    void expect_statement_end(std::uint16_t number) {
        const std::optional<RunError> e =
            testing::caught<RunError>([&] { statement_end_check(run.arith, kPlace); });
        EXPECT_EQ(e ? e->number : 0, number);
        EXPECT_EQ(e ? e->place : kPlace, kPlace);
    }

    RunState run;
    ProbeKeys keys{run.console};
};

constexpr std::uint32_t F0 = 0x00000000, F5 = 0x40A00000, F10 = 0x41200000, F34 = 0x42080000;

TEST_F(LineInputTest, ThreeNumberItems) {
    struct Row {
        const char* typed;
        std::vector<std::uint32_t> want;
    };
    const Row rows[] = {
        {"34,5,10", {F34, F5, F10}},
        {" 34 , 5 , 10 ", {F34, F5, F10}},
        {"34 5 10", {F34, F5, F10}},
        {"34\t5\t10", {F34, F5, F10}},
        {"34,5", {F34, F5, F0}},
        {"34,5,10,7", {F34, F5, F10}},
        {"34,,10", {F34, F0, F10}},
        {"34;5;10", {F34, F0, F0}},
        {"12abc,5,6", {0x41400000, F0, F0}},
        {"abc", {F0, F0, F0}},
        {"", {F0, F0, F0}},
        {"-35,-5,0", {0xC20C0000, 0xC0A00000, F0}},
        {"-0", {0x80000000, F0, F0}},
        {"1E2", {0x42C80000, F0, F0}},
        {"1e2", {0x42C80000, F0, F0}},
        {"2.5D1", {0x41C80000, F0, F0}},
        {".5,5.,+5", {0x3F000000, F5, F5}},
        {"1.2.3", {0x3F99999A, 0x3E99999A, F0}},
        {"5-3", {F5, 0xC0400000, F0}},
        {"1E", {F0, F0, F0}},
        {"1E,2,3", {F0, F0, F0}},
        {"- 5,3,4", {F0, F5, 0x40400000}},
        {"&H1F,&O17,&B101", {0x41F80000, 0x41700000, 0x40A00000}},
        {"&HFFFF", {0xBF800000, F0, F0}},
        {"1234567890123456789", {F0, F0, F0}},
        {"\"34\",5,10", {F0, F0, F0}},
        {"1E-50", {F0, F0, F0}},
        {"35.5", {0x420E0000, F0, F0}},
        {"35 , 5 , 0", {0x420C0000, F5, F0}},
        {"0.1", {0x3DCCCCCD, F0, F0}},
        {"3.4E38", {0x7F7FC99E, F0, F0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("typed: ") + row.typed);
        answer(std::string(row.typed) + "\n");
        EXPECT_EQ(three_numbers(), row.want);
        expect_statement_end(0);
    }
}

TEST_F(LineInputTest, ANumberBeyondSinglePrecisionFailsWhenStored) {
    for (const char* typed : {"1E39", "3.5E38", "-1E39"}) {
        SCOPED_TRACE(typed);
        answer(std::string(typed) + "\n");
        store_single(next_number_item(run));
        expect_statement_end(ERR_OVERFLOW);
    }
}

TEST_F(LineInputTest, TextItems) {
    struct Row {
        const char* typed;
        std::vector<std::string> want;  // the items in order
    };
    const Row rows[] = {
        {" d", {"d", ""}},
        {"d, p", {"d", "p"}},
        {"NEW YORK, NY", {"NEW YORK"}},
        {"\"NEW YORK, NY\"", {"NEW YORK, NY", ""}},
        {"  ALBUQUERQUE  ", {"ALBUQUERQUE  "}},
        {"JOE'S \"DISH\"", {"JOE'S \"DISH\""}},
        {"\"DISH\" SITE", {"DISH", "SITE"}},
        {"\"DISH\" , SITE", {"DISH", "SITE"}},
        {"\"abc", {"abc", ""}},
        {"\"\"", {"", ""}},
        {"   ", {""}},
        {"", {"", ""}},
        {",abc", {"", "abc"}},
        {"a\tb, c", {"a\tb", "c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("typed: ") + row.typed);
        answer(std::string(row.typed) + "\n");
        for (const std::string& want : row.want) EXPECT_EQ(next_text_item(run), want);
    }
}

TEST_F(LineInputTest, ItemsPastTheEndReadZeroAndEmpty) {
    answer("7\n");
    EXPECT_EQ(next_number_item(run), 7.0L);
    EXPECT_EQ(next_number_item(run), 0.0L);
    EXPECT_EQ(next_text_item(run), "");
    EXPECT_EQ(run.input.position, run.input.length);
}

TEST_F(LineInputTest, PromptForms) {
    struct Row {
        const char* prompt;
        bool question;
        const char* shown;
    };
    const Row rows[] = {
        {"DO YOU WANT TO DISPLAY, PRINT, OR WRITE TO DISK?", true,
         "DO YOU WANT TO DISPLAY, PRINT, OR WRITE TO DISK?? d"},
        {"ENTER LATITUDE IN DEGREES,MIN,SEC: ", false, "ENTER LATITUDE IN DEGREES,MIN,SEC: d"},
        {"", true, "? d"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.prompt);
        console_clear(run.console);
        keys.type("d\n");
        read_prompted_line(run, row.prompt, row.question);
        EXPECT_EQ(row_text(run.console, 1), row.shown);
        EXPECT_EQ(line(), "d");
        EXPECT_EQ(run.console.cursor_row, 2);
        EXPECT_EQ(run.console.cursor_col, 1);
    }
}

TEST_F(LineInputTest, ALongPromptContinuesOnTheNextRow) {
    console_locate(run.console, 3, 70, kPlace);
    keys.type("x\n");
    read_prompted_line(run, "ENTER NAME", true);
    EXPECT_EQ(row_text(run.console, 3), std::string(69, ' ') + "ENTER NAME?");
    EXPECT_EQ(row_text(run.console, 4), " x");
    EXPECT_EQ(run.console.cursor_row, 5);
}

TEST_F(LineInputTest, EditingKeys) {
    struct Row {
        const char* name;
        std::vector<Key> keys;
        std::string stored;
        std::string shown;  // row 1 after the line, prompt "P? "
    };
    const Key bs{8, 14}, left{0, KEY_CODE_LEFT_ARROW}, esc{27, 1}, right{0, 77}, up{0, 72}, f1{0, 59};
    const auto k = [](char c) { return Key{static_cast<std::uint8_t>(c), 0}; };
    const Row rows[] = {
        {"Backspace removes the last character", {k('a'), k('b'), k('c'), bs}, "ab", "P? ab"},
        {"Left arrow acts as Backspace", {k('a'), k('b'), left, k('z')}, "az", "P? az"},
        {"Backspace on an empty line does nothing", {bs, bs, k('a')}, "a", "P? a"},
        {"Esc on an empty line does nothing", {esc, k('a')}, "a", "P? a"},
        {"Esc erases the whole line; typing restarts where it began",
         {k('a'), k('b'), k('c'), esc, k('d')}, "d", "P? d"},
        {"Esc then Backspace", {k('a'), esc, bs}, "", "P?"},
        {"other keys with character 0 are stored as 0", {k('a'), right, up, f1, k('b')},
         std::string("a\0\0\0b", 5), std::string("P? a\0\0\0b", 8)},
        {"an erased tab takes back one cell", {k('a'), k('\t'), k('b'), bs, bs, k('X')},
         "aX", "P? a   X"},
        {"an erased bell takes back a cell it never used", {k('a'), k('\a'), bs}, "a", "P?"},
        {"erasing stops at row 1, column 1", {k('a'), k('\x0b'), bs}, "a", " ? a"},
        {"Ctrl+C is an ordinary character", {k('\x03')}, "\x03", "P? \x03"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        console_clear(run.console);
        for (const Key& key : row.keys) keys.key(key);
        keys.type("\n");
        read_prompted_line(run, "P", true);
        EXPECT_EQ(line(), row.stored);
        EXPECT_EQ(row_text(run.console, 1), row.shown);
        EXPECT_EQ(run.console.cursor_row, 2);
    }
}

TEST_F(LineInputTest, ErasingWritesLeftBlankLeftAtTheCursor) {
    console_locate(run.console, 6, 79, kPlace);
    keys.type("ab").key({8, 14});
    keys.break_after_queued();
    EXPECT_THROW(read_prompted_line(run, "", false), BreakRequest);
    // 'b' wrapped to row 7; its erasure went back across the row boundary.
    EXPECT_EQ(line(), "a");
    EXPECT_EQ(row_text(run.console, 6), std::string(78, ' ') + "a");
    EXPECT_EQ(row_text(run.console, 7), "");
    EXPECT_EQ(run.console.cursor_row, 6);
    EXPECT_EQ(run.console.cursor_col, 80);
}

TEST_F(LineInputTest, TheLineHoldsAtMost255Characters) {
    answer(std::string(256, 'a') + "\n");
    EXPECT_EQ(line(), std::string(255, 'a'));
    // 255 characters from row 1, column 1: three full rows and 15 more.
    EXPECT_EQ(row_text(run.console, 4), std::string(15, 'a'));
    EXPECT_EQ(run.console.cursor_row, 5);

    console_clear(run.console);
    keys.type(std::string(256, 'a')).key({8, 14}).type("b").key({0, 60}).type("c\n");
    read_prompted_line(run, "", false);
    EXPECT_EQ(line(), std::string(254, 'a') + "b");
    EXPECT_EQ(row_text(run.console, 4), std::string(14, 'a') + "b");
}

TEST_F(LineInputTest, CtrlLIsStoredAndClearsTheScreen) {
    console_locate(run.console, 5, 1, kPlace);
    keys.type("ab\x0c" "cd\n");
    read_prompted_line(run, "NAME", true);
    EXPECT_EQ(line(), "ab\x0c" "cd");
    EXPECT_EQ(row_text(run.console, 5), "");
    EXPECT_EQ(row_text(run.console, 1), "cd");
    EXPECT_EQ(run.console.cursor_row, 2);
    EXPECT_EQ(next_text_item(run), "ab\x0c" "cd");
}

TEST_F(LineInputTest, TheCursorShowsOnlyWhileTyping) {
    keys.type("ab\n");
    EXPECT_FALSE(run.console.cursor_visible);
    read_prompted_line(run, "Q", true);
    EXPECT_EQ(keys.visible_at_wait, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(run.console.cursor_visible);
}

TEST_F(LineInputTest, TheFinalLineEndScrollsOnRow24) {
    console_locate(run.console, 24, 1, kPlace);
    console_write(run.console, "ABOVE\r");
    keys.type("yes\n");
    read_prompted_line(run, "Q", true);
    EXPECT_EQ(row_text(run.console, 22), "ABOVE");
    EXPECT_EQ(row_text(run.console, 23), "Q? yes");
    EXPECT_EQ(row_text(run.console, 24), "");
    EXPECT_EQ(run.console.cursor_row, 24);
    EXPECT_EQ(run.console.cursor_col, 1);
}

TEST_F(LineInputTest, EntersTypedAheadAnswerTheNextPrompts) {
    keys.type("\n\nabc\n");
    read_prompted_line(run, "PRESS ENTER", false);
    EXPECT_EQ(line(), "");
    read_prompted_line(run, "NEXT", true);
    EXPECT_EQ(line(), "");
    read_prompted_line(run, "LAST", true);
    EXPECT_EQ(line(), "abc");
    EXPECT_EQ(row_text(run.console, 1), "PRESS ENTER");
    EXPECT_EQ(row_text(run.console, 2), "NEXT?");
    EXPECT_EQ(row_text(run.console, 3), "LAST? abc");
    EXPECT_EQ(keys.keys_left(), 0u);
}

TEST_F(LineInputTest, BreakBeforeTheFirstKeyDiscardsTypedAheadKeys) {
    struct Row {
        const char* name;
        bool flag;  // set by the signal handler rather than the key source
    };
    for (const Row row : {Row{"break flag", true}, Row{"key source break", false}}) {
        SCOPED_TRACE(row.name);
        console_clear(run.console);
        keys.type("abc\n");
        if (row.flag) {
            run.break_requested = true;
        } else {
            keys.break_now();
        }
        EXPECT_THROW(read_prompted_line(run, "NAME", true), BreakRequest);
        EXPECT_FALSE(run.break_requested);
        EXPECT_EQ(keys.keys_left(), 0u);
        EXPECT_EQ(row_text(run.console, 1), "NAME?");
        EXPECT_EQ(run.input.length, 0);
    }
    EXPECT_EQ(keys.keys_taken(), 0u);
}

TEST_F(LineInputTest, BreakWhileTypingEndsTheLineAndDiscardsTheRest) {
    keys.type("ab");
    keys.break_after_queued();
    keys.type("cd\n");
    EXPECT_THROW(read_prompted_line(run, "NAME", true), BreakRequest);
    EXPECT_EQ(keys.keys_taken(), 2u);
    EXPECT_EQ(keys.keys_discarded(), 3u);
    EXPECT_EQ(keys.keys_left(), 0u);
    EXPECT_FALSE(run.break_requested);
    EXPECT_EQ(row_text(run.console, 1), "NAME? ab");
}

TEST_F(LineInputTest, BreakTestHonoursOnlyAPendingRequest) {
    keys.type("x");
    EXPECT_NO_THROW(break_test(run));
    EXPECT_EQ(keys.keys_left(), 1u);
    run.break_requested = true;
    EXPECT_THROW(break_test(run), BreakRequest);
    EXPECT_FALSE(run.break_requested);
    EXPECT_EQ(keys.keys_left(), 0u);
    EXPECT_NO_THROW(break_test(run));
}

TEST_F(LineInputTest, AFlagAndASourceBreakTogetherAreHonouredOnce) {
    keys.type("x");
    keys.break_now();
    run.break_requested = true;
    EXPECT_THROW(break_test(run), BreakRequest);
    EXPECT_FALSE(run.break_requested);
    EXPECT_FALSE(keys.take_break()) << "the source's break was taken with the flag";
    keys.type("y");
    EXPECT_NO_THROW(break_test(run));
    EXPECT_EQ(keys.keys_left(), 1u);
}

TEST(BreakTest, WorksWithoutAKeySource) {
    RunState run;
    EXPECT_NO_THROW(break_test(run));
    run.break_requested = true;
    EXPECT_THROW(break_test(run), BreakRequest);
    EXPECT_FALSE(run.break_requested);
}

TEST(ReadPromptedLine, WithoutAKeySourceShowsThePromptAndEndsAsABreak) {
    RunState run;
    console_start(run.console, DisplayStart{}, nullptr);
    EXPECT_THROW(read_prompted_line(run, "NAME", true), BreakRequest);
    EXPECT_EQ(row_text(run.console, 1), "NAME?");
    EXPECT_EQ(run.input.length, 0);
}

}  // namespace
}  // namespace veldaro
