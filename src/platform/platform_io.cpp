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
};

void serve_stop_and_continue(const JobControl& job) {
    bool continued = false;
    if (signals_take_stop_request()) {
        if (job.display != nullptr) job.display->suspend();
        raw_mode_restore(*job.raw);
        signals_stop_process();
        continued = true;
    }
    // A SIGSTOP cannot be caught, so after it only the continue is seen.
    if (signals_take_continued() || continued) {
        raw_mode_retake(*job.raw);
        if (job.display != nullptr) job.display->resume(terminal_size(job.out_fd));
    }
}

std::unique_ptr<TerminalDisplay> open_terminal_display(int out_fd, const DisplayStart& start, RawMode& raw) {
    // The display asks before every operation, so a stop is served within
    // one; the display it hands back is known once it exists.
    auto job = std::make_shared<JobControl>(JobControl{&raw, nullptr, out_fd});
    auto probe = [job]() -> std::optional<TerminalSize> {
        serve_stop_and_continue(*job);
        if (!signals_take_resize()) return std::nullopt;
        return terminal_size(job->out_fd);
    };
    auto display = std::make_unique<TerminalDisplay>(writer_for(out_fd), terminal_size(out_fd), probe);
    job->display = display.get();
    display->start(start);
    signals_crash_restore_display(out_fd);
    return display;
}

}  // namespace

PlatformIo platform_io_open(int in_fd, int out_fd) {
    PlatformIo io;
    // Handlers first, so a break or a crash from here on finds the terminal restorable.
    signals_install();
    const bool keyboard = ::isatty(in_fd) == 1;
    const bool screen = ::isatty(out_fd) == 1;
    std::string typed_ahead;
    if (keyboard) {
        raw_mode_enable(*io.raw, in_fd);
        if (io.raw->active) signals_crash_restore_settings(in_fd, io.raw->saved);
        typed_ahead = raw_mode_take_typed_ahead(*io.raw);
        // The answer to the position query comes on the keyboard's input.
        if (screen) io.start = query_display_start(in_fd, out_fd, typed_ahead);
    }
    if (screen) {
        auto display = open_terminal_display(out_fd, io.start, *io.raw);
        io.terminal = display.get();
        io.display = std::move(display);
    } else {
        io.display = std::make_unique<PipeDisplay>(writer_for(out_fd));
    }
    std::function<void()> on_wake = [job = JobControl{io.raw.get(), io.terminal, out_fd}] {
        serve_stop_and_continue(job);
        if (job.display != nullptr) job.display->check_resize();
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
    raw_mode_restore(*io.raw);
    signals_uninstall();
    io.open = false;
}

}  // namespace veldaro
