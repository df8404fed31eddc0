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

void serve_stop_and_continue(JobControl& job) {
    if (signals_stop_requested()) {
        if (job.display != nullptr) job.display->suspend();
        raw_mode_restore(*job.raw);
        signals_stop_process();
        job.owed = true;
    }
    // A SIGSTOP cannot be caught, so after it only the continue is seen.
    if (signals_take_continued()) job.owed = true;
    // Continued in the background (by kill, not the shell's fg), the process
    // leaves the terminal to the shell until fg continues it again.
    if (job.owed && terminal_in_foreground(job.tty_fd)) {
        job.owed = false;
        raw_mode_retake(*job.raw);
        if (job.display != nullptr) job.display->resume(terminal_size(job.out_fd));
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
    auto job = std::make_shared<JobControl>(JobControl{io.raw.get(), nullptr, out_fd, keyboard ? in_fd : out_fd});
    if (screen) {
        auto display = open_terminal_display(job, io.start);
        io.terminal = display.get();
        io.display = std::move(display);
    } else {
        io.display = std::make_unique<PipeDisplay>(writer_for(out_fd));
    }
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
    if (io.terminal != nullptr) io.terminal->finish();
    if (io.raw->fd < 0 || terminal_in_foreground(io.raw->fd)) raw_mode_restore(*io.raw);
    signals_uninstall();
    io.open = false;
}

}  // namespace veldaro
