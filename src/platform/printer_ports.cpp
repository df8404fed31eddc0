#include "platform/printer_ports.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <linux/lp.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/signals.hpp"
#include "platform/write_all.hpp"
#include "textio/errors.hpp"

namespace veldaro {
namespace {

using Clock = std::chrono::steady_clock;

// After a "ready" that still did not take the byte (a driver without poll
// support), retries are paced by this pause instead of spinning.
constexpr std::chrono::milliseconds RETRY_PAUSE{20};

constexpr PrinterStatus IO_ERROR{.io_error = true};

// SIGPIPE is blocked while a byte goes to a pipe or device, and one raised by
// that write is taken back, so a reader that has gone away shows as EPIPE and
// never ends the program. The process-wide disposition is left alone.
class SigpipeBlock {
public:
    SigpipeBlock() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
        was_pending_ = pending();
    }
    ~SigpipeBlock() {
        if (!was_pending_ && pending()) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

private:
    bool pending() const {
        sigset_t set;
        sigpending(&set);
        return sigismember(&set, SIGPIPE) == 1;
    }
    sigset_t pipe_{};
    sigset_t old_{};
    bool was_pending_ = false;
};

// The paper-out and error lines of a parallel printer, where its driver
// reports them; nothing for any other kind of descriptor.
PrinterStatus line_status(int fd, bool has_lines) {
    int bits = 0;
    if (!has_lines || ::ioctl(fd, LPGETSTATUS, &bits) != 0) return {};
    return {.out_of_paper = (bits & LP_POUTPA) != 0, .io_error = (bits & LP_PERRORP) == 0};
}

// A refused write: the printer drivers report paper out as ENOSPC.
PrinterStatus refusal_status(int fd, bool has_lines, int error) {
    PrinterStatus status = line_status(fd, has_lines);
    if (error == ENOSPC) {
        status.out_of_paper = true;
    } else if (error == ETIMEDOUT) {
        status.timeout = true;
    } else {
        status.io_error = true;
    }
    return status;
}

int whole_milliseconds(Clock::duration d) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, INT_MAX));
}

// Waits until fd may take a byte, at most `left`, or a signal arrives.
void wait_writable(int fd, Clock::duration left, bool& ready_before) {
    if (ready_before) {
        signals_wait_input(-1, whole_milliseconds(std::min<Clock::duration>(left, RETRY_PAUSE)));
        ready_before = false;
        return;
    }
    ready_before = signals_wait_output(fd, whole_milliseconds(left));
}

// A stop asked for while a printer is waited for is served as at a prompt:
// the terminal handed back, the process stopped, and the wait goes on after
// the continue. The time spent stopped is not the printer's: the deadline
// moves by it.
void serve_stops_in_wait(const ServeStops& serve, Clock::time_point& deadline) {
    if (!serve) return;
    const auto before = Clock::now();
    serve();
    deadline += Clock::now() - before;
}

// SIGTERM and SIGHUP end the run while a printer does not take its byte,
// as they end every other wait: the time-out is not waited for, and the run
// ends quietly. The interrupt key keeps its rule, the next print's break test.
void end_wait_if_asked() {
    if (!signals_end_pending()) return;
    signals_take_break();
    throw BreakRequest{};
}

// Hands one byte to a non-blocking descriptor and waits for it to be taken,
// at most `timeout`. While it waits, a reader that `gone` reports as ended
// is an I/O error at once, and SIGTERM or SIGHUP throws BreakRequest.
PrinterStatus send_with_timeout(int fd, std::uint8_t ch, std::chrono::milliseconds timeout, bool has_lines,
                                const ServeStops& serve, const std::function<bool()>& gone = {}) {
    auto deadline = Clock::now() + timeout;
    const SigpipeBlock no_sigpipe;
    bool ready_before = false;
    for (;;) {
        const ssize_t n = ::write(fd, &ch, 1);
        if (n == 1) return {};
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return refusal_status(fd, has_lines, errno);
        if (gone && gone()) return IO_ERROR;
        serve_stops_in_wait(serve, deadline);
        end_wait_if_asked();
        PrinterStatus status = line_status(fd, has_lines);
        if (status.out_of_paper || status.io_error) return status;
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            status.timeout = true;
            return status;
        }
        wait_writable(fd, left, ready_before);
    }
}

class NoPrinter final : public HostPrinterPort {
public:
    PrinterStatus send(std::uint8_t) override { return {.timeout = true}; }
    PrinterStatus finish() override { return {}; }
    void release() override {}
};

// Device nodes live under /dev; a missing one is a printer that is not
// plugged in, never a file to create there.
bool names_a_device_node(const std::string& path) {
    std::error_code error;
    const std::string full = std::filesystem::absolute(path, error).lexically_normal().string();
    return !error && full.starts_with("/dev/");
}

// A device or a plain file, opened with the first character. A regular
// file, or a path that names nothing yet outside /dev, is a file the text is
// appended to; anything else is a device.
class PathPrinter final : public HostPrinterPort {
public:
    PathPrinter(std::string path, std::chrono::milliseconds timeout, ServeStops serve)
        : path_(std::move(path)), timeout_(timeout), serve_(std::move(serve)) {}
    ~PathPrinter() override { release(); }
    PathPrinter(const PathPrinter&) = delete;
    PathPrinter& operator=(const PathPrinter&) = delete;

    PrinterStatus send(std::uint8_t ch) override {
        if (finished_) return IO_ERROR;
        if (fd_ < 0) {
            if (const std::optional<PrinterStatus> refused = open_path()) return *refused;
        }
        if (device_) return send_with_timeout(fd_, ch, timeout_, true, serve_);
        const char byte = static_cast<char>(ch);
        return write_all(fd_, std::string_view(&byte, 1)) ? PrinterStatus{} : IO_ERROR;
    }

    PrinterStatus finish() override {
        release();
        return {};
    }

    void release() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        finished_ = true;
    }

private:
    // Nothing once the path is open; otherwise the status of the refusal.
    std::optional<PrinterStatus> open_path() {
        struct stat st {};
        const bool exists = ::stat(path_.c_str(), &st) == 0;
        if (!exists && errno == ENOENT && names_a_device_node(path_)) return PrinterStatus{.timeout = true};
        device_ = exists && !S_ISREG(st.st_mode);
        fd_ = device_ ? ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                      : ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ < 0) return IO_ERROR;
        return std::nullopt;
    }

    std::string path_;
    std::chrono::milliseconds timeout_;
    ServeStops serve_;
    int fd_ = -1;
    bool device_ = false;
    bool finished_ = false;
};

// Waits until the process `pid` has exited, or a break signal arrives; a
// stop meanwhile is served.
// Returns whether it exited with status 0, or nothing when the break came
// first (the process is then left running, and is not reaped). A process
// that cannot be waited for has not succeeded.
std::optional<bool> wait_exit_or_break(pid_t pid, const ServeStops& serve) {
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    std::optional<bool> result;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            result = done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            break;
        }
        if (serve) serve();
        if (signals_break_pending()) break;
        // Without a process descriptor to wait on, look again now and then.
        signals_wait_input(pidfd, pidfd >= 0 ? -1 : 50);
    }
    if (pidfd >= 0) ::close(pidfd);
    return result;
}

// A print spooler command, started by /bin/sh with the first character. It
// reads the text on its standard input; its own output goes to /dev/null and
// it runs in a session of its own, so it never writes over the screen and a
// break typed at the terminal does not reach it.
//
// This program keeps a reading end of the pipe, which it never reads: what
// the command leaves unread is still counted there when it has exited. A
// command that exits early therefore shows only at the end, or when the pipe
// is full.
class CommandPrinter final : public HostPrinterPort {
public:
    CommandPrinter(std::string command, std::chrono::milliseconds timeout, ServeStops serve)
        : command_(std::move(command)), timeout_(timeout), serve_(std::move(serve)) {}
    ~CommandPrinter() override { release(); }
    CommandPrinter(const CommandPrinter&) = delete;
    CommandPrinter& operator=(const CommandPrinter&) = delete;

    PrinterStatus send(std::uint8_t ch) override {
        if (finished_) return IO_ERROR;
        if (!started_) start();
        if (fd_ < 0) return IO_ERROR;
        return send_with_timeout(fd_, ch, timeout_, false, serve_, [this] { return has_exited(); });
    }

    // Printed when the command read everything and exited with status 0.
    PrinterStatus finish() override {
        if (finished_) return {};
        close_input();
        finished_ = true;
        if (pid_ <= 0) return {};
        const std::optional<bool> succeeded = wait_exit_or_break(pid_, serve_);
        if (!succeeded) return {};  // a break: the caller honours it
        pid_ = -1;
        int unread = 0;
        if (::ioctl(kept_end_, FIONREAD, &unread) != 0) unread = 0;
        close_kept_end();
        return *succeeded && unread == 0 ? PrinterStatus{} : IO_ERROR;
    }

    void release() override {
        close_input();
        close_kept_end();
        finished_ = true;
    }

private:
    void start() {
        started_ = true;
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        if (spawn(ends[0]) && ::fcntl(ends[1], F_SETFL, O_NONBLOCK) == 0) {
            fd_ = ends[1];
            kept_end_ = ends[0];
        } else {
            ::close(ends[1]);
            ::close(ends[0]);
        }
    }

    bool has_exited() const {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid_;
    }

    void close_input() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    void close_kept_end() {
        if (kept_end_ >= 0) ::close(kept_end_);
        kept_end_ = -1;
    }

    bool spawn(int read_end) {
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attr;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_adddup2(&actions, read_end, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // The command starts with default signal handling and nothing blocked,
        // whatever this program has set for itself.
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
        char sh[] = "sh";
        char dash_c[] = "-c";
        char* argv[] = {sh, dash_c, command_.data(), nullptr};
        const bool ok = ::posix_spawn(&pid_, "/bin/sh", &actions, &attr, argv, environ) == 0;
        if (!ok) pid_ = -1;
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        return ok;
    }

    std::string command_;
    std::chrono::milliseconds timeout_;
    ServeStops serve_;
    int fd_ = -1;
    int kept_end_ = -1;
    pid_t pid_ = -1;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<HostPrinterPort> make_printer_port(std::string_view setting, std::chrono::milliseconds timeout,
                                                   const ServeStops& serve) {
    if (setting.empty()) return std::make_unique<NoPrinter>();
    if (setting.front() == '|') {
        return std::make_unique<CommandPrinter>(std::string(setting.substr(1)), timeout, serve);
    }
    return std::make_unique<PathPrinter>(std::string(setting), timeout, serve);
}

PrinterPorts printer_ports_from_environment(const ServeStops& serve) {
    PrinterPorts result;
    for (std::size_t i = 0; i < result.ports.size(); ++i) {
        const std::string name = "VELDARO_LPT" + std::to_string(i + 1);
        const char* setting = std::getenv(name.c_str());
        result.ports[i] = make_printer_port(setting != nullptr ? setting : "", PRINTER_TIMEOUT, serve);
    }
    return result;
}

void close_printer_ports(PrinterPorts& ports) {
    for (auto& port : ports.ports) {
        if (port) port->release();
    }
}

}  // namespace veldaro
