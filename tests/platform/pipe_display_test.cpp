#include "platform/pipe_display.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/scripted_keys.hpp"
#include "textio/line_input.hpp"
#include "textio/run_state.hpp"

namespace veldaro {
namespace {

using testing::ScriptedKeys;

constexpr Place kPlace = 60301;

// A console whose display is a pipe captured in a string.
struct PipedConsole {
    explicit PipedConsole(std::uint8_t mode = 3) {
        console_start(console, DisplayStart{mode, 0, 1, 1, {}}, &pipe);
    }
    std::string out;
    int writes = 0;
    PipeDisplay pipe{[this](std::string_view bytes) {
        out += bytes;
        ++writes;
    }};
    Console console;
};

std::string lines(int n) { return std::string(static_cast<std::size_t>(n), '\n'); }

TEST(PipeDisplay, WritesEachRowOnceAsPlainText) {
    struct Row {
        const char* name;
        std::uint8_t mode;
        std::function<void(Console&)> run;
        std::string want;
    };
    const Row rows[] = {
        {"a clear of a blank screen writes nothing", 3,
         [](Console& c) { console_clear(c); }, ""},
        {"trailing blanks go, inner blanks stay", 3,
         [](Console& c) { console_write(c, "a  b   \r"); }, "a  b\n"},
        {"glyphs of the PC character set as UTF-8", 3,
         [](Console& c) { console_write(c, std::string("\x01\xb0\xe3\x00x\x1b\r", 7)); },
         "\u263A\u2591\u03C0 x\u2190\n"},
        {"the bell writes nothing", 3, [](Console& c) { console_write(c, "a\ab\r"); }, "ab\n"},
        {"rows passed over by a downward placement are empty lines", 3,
         [](Console& c) {
             console_locate(c, 2, 1, kPlace);
             console_write(c, "T");
             console_locate(c, 5, 3, kPlace);
             console_write(c, "X");
         },
         "\nT\n\n\n  X\n"},
        {"a wrap writes the row", 3, [](Console& c) { console_write(c, std::string(85, 'w')); },
         std::string(80, 'w') + "\n" + std::string(5, 'w') + "\n"},
        {"moving up never writes a row twice", 3,
         [](Console& c) {
             console_write(c, "abc\rdef");
             console_write(c, "\x0bXY\r");
         },
         "abc\ndef\n"},
        {"a row not yet written is written with its final contents", 3,
         [](Console& c) {
             console_write(c, "one\rtwo\rthree");
             console_locate(c, 1, 1, kPlace);
             console_write(c, "ONE");
             console_locate(c, 3, 1, kPlace);
             console_write(c, "THREE");
             console_locate(c, 5, 1, kPlace);
         },
         "one\ntwo\nTHREE\n\n"},
        {"a clear of a screen with text writes a form feed line", 3,
         [](Console& c) {
             console_write(c, "abc");
             console_clear(c);
             console_write(c, "d");
         },
         "abc\n\f\nd\n"},
        {"code 12 clears like console_clear", 3,
         [](Console& c) { console_write(c, "a\rb\x0c" "c"); }, "a\nb\n\f\nc\n"},
        {"a cleared screen starts again at row 1", 3,
         [](Console& c) {
             console_write(c, "a\r");
             console_clear(c);
             console_locate(c, 3, 1, kPlace);
         },
         "a\n\f\n\n\n"},
        {"the owed scroll writes row 24 once", 3,
         [](Console& c) {
             console_locate(c, 24, 1, kPlace);
             console_write(c, std::string(80, 'x'));
             console_write(c, "y\r");
         },
         lines(23) + std::string(80, 'x') + "\n" + "y\n"},
        {"row 25 comes out when the program ends", 3,
         [](Console& c) {
             console_locate(c, 25, 1, kPlace);
             console_write(c, "Z");
         },
         lines(24) + "Z\n"},
        {"the end writes the error report's row", 3,
         [](Console& c) { console_write(c, "\rError 62  at pgm-ctr: 123 "); },
         "\nError 62  at pgm-ctr: 123\n"},
        {"a width change blanks like a clear", 1,
         [](Console& c) {
             console_write(c, "T\r");
             console_set_width(c, 80, kPlace);
             console_write(c, "U");
         },
         "T\n\f\nU\n\f\n"},
        {"switching back at the end blanks the screen", 1,
         [](Console& c) {
             console_set_width(c, 80, kPlace);
             console_write(c, "Error");
         },
         "Error\n\f\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PipedConsole piped(row.mode);
        row.run(piped.console);
        console_restore(piped.console);
        EXPECT_EQ(piped.out, row.want);
    }
}

TEST(PipeDisplay, HandsOverOutputOncePerOperation) {
    PipedConsole piped;
    console_write(piped.console, "a\rb\rc\r");
    EXPECT_EQ(piped.writes, 1);
    console_locate(piped.console, 1, 1, kPlace);
    console_write(piped.console, "\a");
    EXPECT_EQ(piped.writes, 1);
    EXPECT_EQ(piped.out, "a\nb\nc\n");
}

TEST(PipeDisplay, LogsADialogueAsTheOperatorSawIt) {
    std::string out;
    PipeDisplay pipe([&out](std::string_view bytes) { out += bytes; });
    RunState run;
    console_start(run.console, DisplayStart{3, 0, 7, 1, {}}, &pipe);
    ScriptedKeys keys;
    const Key backspace{8, 14}, esc{27, 1};
    keys.type("BOXX").key(backspace).key(backspace).type("STON\n");
    keys.type("12 3").key(esc).type("35,5,0\n");
    keys.type("xyz").key(esc).type("\n");
    run.keys = &keys;

    console_clear(run.console);
    console_locate(run.console, 2, 1, kPlace);
    console_write(run.console, "SITE SURVEY\r");
    console_locate(run.console, 10, 25, kPlace);
    read_prompted_line(run, "ENTER SITE NAME", true);
    console_clear(run.console);
    read_prompted_line(run, "ENTER LATITUDE: ", false);
    for (int i = 1; i <= 30; ++i) console_write(run.console, "ROW " + std::to_string(i) + "\r");
    read_prompted_line(run, "PRESS ENTER ", false);
    console_write(run.console, "\r");
    console_write(run.console, "Error");
    console_write(run.console, " 53 ");
    console_write(run.console, " at pgm-ctr:");
    console_write(run.console, " 1234 ");
    console_restore(run.console);

    std::string want = "\nSITE SURVEY\n" + lines(7) + std::string(24, ' ') +
                       "ENTER SITE NAME? BOSTON\n" + "\f\n" + "ENTER LATITUDE: 35,5,0\n";
    for (int i = 1; i <= 30; ++i) want += "ROW " + std::to_string(i) + "\n";
    want += "PRESS ENTER\n\nError 53  at pgm-ctr: 1234\n";
    EXPECT_EQ(out, want);
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace veldaro
