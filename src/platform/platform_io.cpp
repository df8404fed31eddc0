#include "platform/platform_io.hpp"

#include <memory>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/display_start.hpp"
#include "platform/pipe_display.hpp"
#include "platform/pipe_keys.hpp"
#include "platform/signals.hpp"
#include "platform/terminal_display.hpp"
#include "platform/terminal_keys.hpp"
#include "platform/write_all.hpp"

namespace veldaro {

namespace {

TerminalSize terminal_size(int fd) {
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
    return {ws.ws_row, ws.ws_col};
}

std::function<void(std::string_view)> writer_for(int fd) {
    // A display that cannot be written to (a hung-up terminal, a closed
    // pipe, a reader that stopped reading) has nobody left to tell; the
    // program runs on to its end.
    return [fd](std::string_view bytes) { write_all_breakable(fd, bytes); };
}

// The terminal's parts that a stop hands back and a continue takes again.
struct JobControl {
    RawMode* raw = nullptr;
    TerminalDisplay* display = nullptr;
    int out_fd = -1;
    int tty_fd = -1;     // the terminal whose foreground is looked at
    bool owed = false;   // continued, but the terminal not yet taken again
};

// Before a stop: the terminal handed back, display and settings, while it
// is still this process's. In the background it is the shell's already
// (after a SIGSTOP, which gives no chance to hand it back): a write or a
// change of settings there would stop the process with SIGTTOU instead,
// and the shell has put its own settings back.
void hand_back_for_stop(JobControl& job) {
    signals_crash_restore_clear();
    if (terminal_in_foreground(job.tty_fd)) {
        if (job.display != nullptr) job.display->suspend();
        raw_mode_restore(*job.raw);
    } else {
        if (job.display != nullptr) job.display->set_aside();
        raw_mode_leave(*job.raw);
    }
}

void take_terminal_again(JobControl& job) {
    raw_mode_retake(*job.raw);
    if (job.raw->active) signals_crash_restore_settings(job.raw->fd, job.raw->saved);
    if (job.display != nullptr) {
        job.display->resume(terminal_size(job.out_fd));
        signals_crash_restore_display(job.out_fd);
    }
}

void serve_stop_and_continue(JobControl& job) {
    if (signals_stop_requested()) {
        hand_back_for_stop(job);
        signals_stop_process();
        job.owed = true;
    }
    // A SIGSTOP cannot be caught, so after it only the continue is seen.
    if (signals_take_continued()) job.owed = true;
    if (!job.owed) return;
    // Continued in the background (by kill or the shell's bg, not fg), the
    // process leaves the terminal to the shell until fg continues it again.
    if (terminal_in_foreground(job.tty_fd)) {
        job.owed = false;
        take_terminal_again(job);
    } else {
        hand_back_for_stop(job);
    }
}

std::unique_ptr<TerminalDisplay> open_terminal_display(const std::shared_ptr<JobControl>& job,
                                                       const DisplayStart& start) {
    // The display asks before every operation, so a stop is served within
    // one; the display it hands back is known once it exists.
    auto probe = [job]() -> std::optional<TerminalSize> {
        serve_stop_and_continue(*job);
        if (!signals_take_resize()) return std::nullopt;
        return terminal_size(job->out_fd);
    };
    auto display = std::make_unique<TerminalDisplay>(writer_for(job->out_fd), terminal_size(job->out_fd), probe);
    job->display = display.get();
    display->start(start);
    signals_crash_restore_display(job->out_fd);
    return display;
}

}  // namespace

PlatformIo platform_io_open(int in_fd, int out_fd) {
    PlatformIo io;
    const bool keyboard = ::isatty(in_fd) == 1;
    const bool screen = ::isatty(out_fd) == 1;
    // Handlers first, so a break or a crash from here on finds the terminal
    // restorable. Without a terminal a stop has nothing to hand back.
    signals_install(keyboard || screen ? StopRequests::Served : StopRequests::LeftAlone);
    std::string typed_ahead;
    if (keyboard) {
        raw_mode_enable(*io.raw, in_fd);
        if (io.raw->active) signals_crash_restore_settings(in_fd, io.raw->saved);
        typed_ahead = raw_mode_take_typed_ahead(*io.raw);
        // The answer to the position query comes on the keyboard's input.
        if (screen) io.start = query_display_start(in_fd, out_fd, typed_ahead);
    }
    io.tty_fd = keyboard ? in_fd : out_fd;
    auto job = std::make_shared<JobControl>(JobControl{io.raw.get(), nullptr, out_fd, io.tty_fd});
    if (screen) {
        auto display = open_terminal_display(job, io.start);
        io.terminal = display.get();
        io.display = std::move(display);
    } else {
        io.display = std::make_unique<PipeDisplay>(writer_for(out_fd));
    }
    io.serve_stops = [job] { serve_stop_and_continue(*job); };
    std::function<void()> on_wake = [job] {
        serve_stop_and_continue(*job);
        if (job->display != nullptr) job->display->check_resize();
    };
    if (keyboard) {
        io.keys = std::make_unique<TerminalKeys>(in_fd, on_wake, std::move(typed_ahead));
    } else {
        io.keys = std::make_unique<PipeKeys>(in_fd, on_wake);
    }
    io.open = true;
    return io;
}

void platform_io_close(PlatformIo& io) {
    if (!io.open) return;
    // An end in the background leaves the terminal to the shell, as a stop
    // does, and ends: nothing written, no settings changed.
    if (!terminal_in_foreground(io.tty_fd)) {
        if (io.terminal != nullptr) io.terminal->set_aside();
        raw_mode_leave(*io.raw);
    }
    if (io.terminal != nullptr) io.terminal->finish();
    raw_mode_restore(*io.raw);
    signals_uninstall();
    io.open = false;
}

}  // namespace veldaro
