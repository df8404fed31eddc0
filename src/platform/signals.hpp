// The signals of the platform layer. SIGINT (the terminal's interrupt key,
// which stands in for Ctrl+Break), SIGTERM and SIGHUP request a break;
// SIGTERM and SIGHUP also ask for an end that does not wait for the next
// screen message. SIGWINCH reports a resized terminal, SIGTSTP a request to
// stop and SIGCONT a continue after any stop; a continue also answers a stop
// request not yet served, so the process never stops itself after it. Their
// handlers only set a flag and wake a waiting poll() through a self-pipe. The fatal signals (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGQUIT) hand the terminal back with
// async-signal-safe calls and then end the process with their default action.
//
// The handlers' flags and the self-pipe are the program's only global state.
#pragma once

#include "platform/platform_only.hpp"

#include <termios.h>

namespace veldaro {

// Whether SIGTSTP is caught, so that a terminal can be handed back before
// the process stops, or left with the disposition found (by default the
// process stops at once, whatever it is doing): with no terminal in use
// there is nothing to hand back.
enum class StopRequests { Served, LeftAlone };

// Installs the handlers and remembers the dispositions they replace.
// Does nothing when they are already installed.
void signals_install(StopRequests stops);
// Puts the remembered dispositions back, drops the flags and the crash
// restore. Safe to call when nothing is installed.
void signals_uninstall();

// A break signal arrived and was not yet taken.
bool signals_break_pending();
// True once per break signal (or several that came together), then clear.
bool signals_take_break();
// A break signal arrived since the install, taken or not: the program is
// on its way to its end.
bool signals_break_seen();
// SIGTERM or SIGHUP arrived since the install: the break they requested is
// to end the program at the next safe point, not at the next screen message.
bool signals_end_pending();
// True once after the terminal was resized, then clear.
bool signals_take_resize();
// SIGTSTP asked the program to stop and no continue has answered it yet.
// Once SIGTERM or SIGHUP has asked for the end, a stop is not served: the
// run ends instead, whichever came first.
bool signals_stop_requested();
// True once after the process was continued from a stop, then clear.
bool signals_take_continued();
// Takes the stop request and stops the process as SIGTSTP's default action
// does; returns once it is continued. A continue that came after the
// request, even while the terminal was being handed back, answers it and
// the process does not stop. The handler is put back afterwards.
void signals_stop_process();

// Blocks until `fd` has input (or is hung up or failed), one of the signals
// above arrives, or `timeout_ms` pass (negative: no limit). True when `fd`
// is ready to read; the caller looks at the flags again either way.
bool signals_wait_input(int fd, int timeout_ms);
// The same for output: true when `fd` takes more bytes (or has failed, so
// that a write reports why).
bool signals_wait_output(int fd, int timeout_ms);

// What a crash signal puts back before the process dies: these terminal
// settings on `tty_fd`, and the display restore sequence written to `out_fd`.
void signals_crash_restore_settings(int tty_fd, const termios& saved);
void signals_crash_restore_display(int out_fd);
// The terminal was handed back normally; a later crash leaves it alone.
void signals_crash_restore_clear();

}  // namespace veldaro
