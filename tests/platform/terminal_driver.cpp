// A small program for the tmux test: the console model on the real terminal
// layer, driven by keys typed into the pane. After each step it writes the
// model's cells and cursor to DIR/model, so the test can compare the pane
// with what the console holds.
//
//   terminal_driver DIR
//
// Keys: Enter ends normally, E ends with an error report, K and A crash with
// SIGSEGV and SIGABRT, S scrolls the window below a marked row 25, W fills
// row 24 to its end, G shows all 256 codes, V and v show and hide the cursor,
// C clears, L places the cursor, B rings the bell; any other key is echoed.
// A break (the interrupt key, SIGINT, SIGTERM, SIGHUP) ends quietly.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/cp437.hpp"
#include "platform/platform_io.hpp"
#include "textio/console.hpp"

namespace {

using namespace veldaro;

constexpr Place DRIVER_PLACE = 60001;

void write_file(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    std::ofstream(temporary) << text;
    std::rename(temporary.c_str(), path.c_str());
}

void dump_model(const std::string& dir, const Console& console, int step) {
    std::string text = "step " + std::to_string(step) + " cursor " + std::to_string(console.cursor_row) + " " +
                       std::to_string(console.cursor_col) + " " + (console.cursor_visible ? "1" : "0") + "\n";
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int col = 1; col <= console.width; ++col) text += cp437_to_utf8(console_cell(console, row, col).ch);
        text += '\n';
    }
    write_file(dir + "/model", text);
}

[[noreturn]] void crash(int signal) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (signal == SIGABRT) std::abort();
    std::raise(signal);
    std::_Exit(99);
}

// Every code in a cell, 32 to a row, set straight into the cells: console_write
// would act on the control codes instead of storing them.
void show_all_codes(Console& console) {
    console.sink->operation_begin(console);
    for (int code = 0; code < 256; ++code) {
        const int row = 1 + code / 32;
        const int col = 1 + code % 32;
        console.cells[screen_cell_index(row, col)] = {static_cast<std::uint8_t>(code), TEXT_ATTRIBUTE};
        console.sink->cell_changed(console, row, col);
    }
    console.sink->operation_end(console);
}

void scroll_below_row_25(Console& console) {
    console_locate(console, 25, 1, DRIVER_PLACE);
    console_write(console, "ROW 25 STAYS");
    console_locate(console, 20, 1, DRIVER_PLACE);
    for (int line = 1; line <= 10; ++line) {
        console_write(console, "line " + std::to_string(line));
        console_write(console, "\r");
    }
}

// Acts on one key; true when the program is to end.
bool act(Console& console, Key key) {
    switch (key.ch) {
    case 13: return true;
    case 'E':
        console_write(console, "\r");
        console_write(console, "Error 53  at pgm-ctr: 123 ");
        return true;
    case 'K': crash(SIGSEGV);
    case 'A': crash(SIGABRT);
    case 'S': scroll_below_row_25(console); break;
    case 'W':
        console_locate(console, 24, 1, DRIVER_PLACE);
        console_write(console, std::string(80, 'w'));
        break;
    case 'G': show_all_codes(console); break;
    case 'V': console_set_cursor_visible(console, true); break;
    case 'v': console_set_cursor_visible(console, false); break;
    case 'C': console_clear(console); break;
    case 'L': console_locate(console, 12, 40, DRIVER_PLACE); break;
    case 'B': console_write(console, "\x07"); break;
    default: console_write(console, std::string(1, static_cast<char>(key.ch))); break;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    write_file(dir + "/pid", std::to_string(getpid()));
    PlatformIo io = platform_io_open(STDIN_FILENO, STDOUT_FILENO);
    Console console;
    console_start(console, io.start, io.display.get());
    int step = 0;
    dump_model(dir, console, step);
    for (bool done = false; !done;) {
        const std::optional<Key> key = io.keys->wait_key();
        if (!key) {
            // A break: dropped keys, no message, the same end as a normal one.
            io.keys->take_break();
            io.keys->discard_keys();
            break;
        }
        done = act(console, *key);
        dump_model(dir, console, ++step);
    }
    console_restore(console);
    platform_io_close(io);
    return 0;
}
