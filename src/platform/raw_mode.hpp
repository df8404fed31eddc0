// Raw input on a terminal: keys arrive one by one, unechoed, and Ctrl+S,
// Ctrl+Q, Ctrl+\, Ctrl+Z and Ctrl+V are plain characters. Only the
// terminal's interrupt key keeps its signal: it is the break key.
#pragma once

#include "platform/platform_only.hpp"

#include <string>
#include <termios.h>

namespace veldaro {

struct RawMode {
    int fd = -1;          // set once the settings found are saved
    termios saved{};      // the settings found, taken once
    bool active = false;  // raw settings are in force
};

// The raw settings made from the settings found.
termios raw_mode_settings(const termios& found);

// Takes the settings of `fd` (the first time only) and switches to raw input.
// Does nothing when already active; leaves a descriptor that is not a
// terminal untouched.
void raw_mode_enable(RawMode& raw, int fd);
// Puts the saved settings back. Does nothing when raw mode is not active.
void raw_mode_restore(RawMode& raw);
// The settings are another job's now (the shell put its own back when this
// process stopped): nothing to restore, until raw_mode_retake.
void raw_mode_leave(RawMode& raw);
// Takes raw input again after the process was stopped and continued, when
// whatever ran meanwhile may have changed the settings. Does nothing on a
// descriptor raw mode was never enabled on.
void raw_mode_retake(RawMode& raw);

// The process is in the foreground of terminal `fd`, or `fd` is not its
// controlling terminal. Only then may it change the settings or flush the
// input: in the background either is stopped by SIGTTOU, and the terminal
// is the shell's, which keeps its own settings there.
bool terminal_in_foreground(int fd);

// The bytes typed before raw mode took over, read at once. The line mode
// found had already turned their Enter (CR) into a line feed; those line
// feeds are given back as CR, so Enter counts as Enter.
std::string raw_mode_take_typed_ahead(const RawMode& raw);

}  // namespace veldaro
