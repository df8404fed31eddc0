// The start-up choice of keyboard and display, made once. A terminal on
// standard input gives raw-mode keys, a pipe gives its bytes as keys; a
// terminal on standard output gets the terminal display, a pipe the plain
// text display. The break signals are installed in every case.
//
// A stop request (SIGTSTP from outside; Ctrl+Z is a plain key) hands the
// terminal back, display and settings, before the process stops; a continue
// after any stop takes raw mode again and repaints the whole screen. Both
// are served where the program next waits for a key or draws, and between
// the rows of a report to a file. With no terminal on either side SIGTSTP
// keeps its default action: the process stops wherever it is.
#pragma once

#include "platform/platform_only.hpp"

#include <functional>
#include <memory>

#include "platform/raw_mode.hpp"
#include "textio/console.hpp"
#include "textio/key_source.hpp"

namespace veldaro {

class TerminalDisplay;

struct PlatformIo {
    std::unique_ptr<KeySource> keys;
    std::unique_ptr<DisplaySink> display;
    DisplayStart start;                   // where the console starts
    // Standard input's terminal settings, at a fixed place for the stop and
    // continue that the key source and the display serve.
    std::unique_ptr<RawMode> raw = std::make_unique<RawMode>();
    TerminalDisplay* terminal = nullptr;  // the display, when it is a terminal's
    // Serves a stop request and takes the terminal again after a continue, as
    // the key source and the display do; for the other waits (a printer's).
    std::function<void()> serve_stops;
    int tty_fd = -1;                      // the terminal whose foreground is looked at
    bool open = false;
};

PlatformIo platform_io_open(int in_fd, int out_fd);

// Hands everything back: the display (when the console did not already),
// the terminal settings and the signal dispositions. Safe to call twice.
// In the background the terminal is the shell's: nothing is written to it
// and its settings are left as the shell has them.
void platform_io_close(PlatformIo& io);

}  // namespace veldaro
