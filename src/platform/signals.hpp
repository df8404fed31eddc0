// The signals of the platform layer. SIGINT (the terminal's interrupt key,
// which stands in for Ctrl+Break), SIGTERM and SIGHUP request a break;
// SIGWINCH reports a resized terminal. Their handlers only set a flag and
// wake a waiting poll() through a self-pipe. The crash signals (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT) hand the terminal back with
// async-signal-safe calls and then end the process with their default action.
//
// The handlers' flags and the self-pipe are the program's only global state.
#pragma once

#include "platform/platform_only.hpp"

#include <termios.h>

namespace veldaro {

// Installs the handlers and remembers the dispositions they replace.
// Does nothing when they are already installed.
void signals_install();
// Puts the remembered dispositions back, drops the flags and the crash
// restore. Safe to call when nothing is installed.
void signals_uninstall();

// A break signal arrived and was not yet taken.
bool signals_break_pending();
// True once per break signal (or several that came together), then clear.
bool signals_take_break();
// True once after the terminal was resized, then clear.
bool signals_take_resize();

// Blocks until `fd` has input (or is hung up or failed), one of the signals
// above arrives, or `timeout_ms` pass (negative: no limit). True when `fd`
// is ready to read; the caller looks at the flags again either way.
bool signals_wait_input(int fd, int timeout_ms);

// What a crash signal puts back before the process dies: these terminal
// settings on `tty_fd`, and the display restore sequence written to `out_fd`.
void signals_crash_restore_settings(int tty_fd, const termios& saved);
void signals_crash_restore_display(int out_fd);
// The terminal was handed back normally; a later crash leaves it alone.
void signals_crash_restore_clear();

}  // namespace veldaro
