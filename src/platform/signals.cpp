#include "platform/signals.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include "platform/escape_sequences.hpp"

namespace veldaro {

namespace {

// Lock-free atomics are safe to touch from a signal handler.
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

std::atomic<bool> break_flag{false};
std::atomic<bool> break_seen_flag{false};
std::atomic<bool> end_flag{false};
std::atomic<bool> resize_flag{false};
std::atomic<bool> stop_flag{false};
std::atomic<bool> continued_flag{false};
std::atomic<int> wake_read{-1};
std::atomic<int> wake_write{-1};

// Written before the descriptor that enables it, read only by the crash handler.
termios crash_settings{};
std::atomic<int> crash_tty_fd{-1};
std::atomic<int> crash_out_fd{-1};

constexpr std::array<int, 3> BREAK_SIGNALS = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 6> CRASH_SIGNALS = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGQUIT};
// SIGWINCH, SIGTSTP and SIGCONT besides.
constexpr std::size_t HANDLED = BREAK_SIGNALS.size() + CRASH_SIGNALS.size() + 3;

struct Previous {
    int signal = 0;
    struct sigaction action {};
};
std::array<Previous, HANDLED> previous{};
bool installed = false;

// A stack of its own lets the crash handler run after a stack overflow.
alignas(16) std::array<unsigned char, std::size_t{64} * 1024> crash_stack{};
stack_t previous_stack{};
bool own_stack = false;

void wake_waiter() {
    const int fd = wake_write.load();
    if (fd < 0) return;
    const char byte = 0;
    // A full pipe already holds a wake-up; nothing is lost by dropping this one.
    if (::write(fd, &byte, 1) < 0) return;
}

void raise_flag(std::atomic<bool>& flag) {
    const int saved_errno = errno;
    flag.store(true);
    wake_waiter();
    errno = saved_errno;
}

extern "C" void on_break_signal(int signal) {
    break_seen_flag.store(true);
    if (signal != SIGINT) end_flag.store(true);
    raise_flag(break_flag);
}

extern "C" void on_resize_signal(int) { raise_flag(resize_flag); }
extern "C" void on_stop_signal(int) { raise_flag(stop_flag); }

extern "C" void on_continue_signal(int) {
    // Whoever continues the process has seen it stop or no longer wants it
    // to: a stop request still waiting to be served is dropped.
    stop_flag.store(false);
    raise_flag(continued_flag);
}

extern "C" void on_crash_signal(int signal) {
    const int tty = crash_tty_fd.load();
    if (tty >= 0) ::tcsetattr(tty, TCSANOW, &crash_settings);
    const int out = crash_out_fd.load();
    if (out >= 0) {
        const std::string_view seq = esc::TERMINAL_RESTORE;
        if (::write(out, seq.data(), seq.size()) < 0) {
            // Nothing more can be done for the display while crashing.
        }
    }
    // SA_RESETHAND has put the default action back: the signal raised here is
    // delivered with it as soon as this handler returns.
    ::raise(signal);
}

void install_one(std::size_t slot, int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = flags;
    previous[slot].signal = signal;
    ::sigaction(signal, &action, &previous[slot].action);
}

bool open_wake_pipe() {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    wake_read.store(fds[0]);
    wake_write.store(fds[1]);
    return true;
}

void close_wake_pipe() {
    const int r = wake_read.exchange(-1);
    const int w = wake_write.exchange(-1);
    if (r >= 0) ::close(r);
    if (w >= 0) ::close(w);
}

void drain_wake_pipe() {
    const int fd = wake_read.load();
    std::array<char, 64> bytes;
    while (fd >= 0 && ::read(fd, bytes.data(), bytes.size()) > 0) {
    }
}

void use_crash_stack() {
    stack_t current{};
    own_stack = false;
    if (::sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
    stack_t stack{};
    stack.ss_sp = crash_stack.data();
    stack.ss_size = crash_stack.size();
    if (::sigaltstack(&stack, &previous_stack) == 0) own_stack = true;
}

}  // namespace

void signals_install(StopRequests stops) {
    if (installed) return;
    if (!open_wake_pipe()) return;
    use_crash_stack();
    std::size_t slot = 0;
    for (int s : BREAK_SIGNALS) install_one(slot++, s, on_break_signal, SA_RESTART);
    install_one(slot++, SIGWINCH, on_resize_signal, SA_RESTART);
    if (stops == StopRequests::Served) {
        install_one(slot++, SIGTSTP, on_stop_signal, SA_RESTART);
    } else {
        // Remembered as found and put back as found: nothing replaced.
        previous[slot].signal = SIGTSTP;
        ::sigaction(SIGTSTP, nullptr, &previous[slot++].action);
    }
    install_one(slot++, SIGCONT, on_continue_signal, SA_RESTART);
    // SA_RESETHAND is the sign bit of sa_flags, given as an unsigned constant.
    constexpr int CRASH_FLAGS = static_cast<int>(SA_RESETHAND | SA_ONSTACK);
    for (int s : CRASH_SIGNALS) install_one(slot++, s, on_crash_signal, CRASH_FLAGS);
    installed = true;
}

void signals_uninstall() {
    if (!installed) return;
    signals_crash_restore_clear();
    for (const Previous& p : previous) ::sigaction(p.signal, &p.action, nullptr);
    if (own_stack) ::sigaltstack(&previous_stack, nullptr);
    own_stack = false;
    close_wake_pipe();
    for (std::atomic<bool>* flag : {&break_flag, &break_seen_flag, &end_flag, &resize_flag, &stop_flag, &continued_flag}) {
        flag->store(false);
    }
    installed = false;
}

bool signals_break_pending() { return break_flag.load(); }

bool signals_take_break() { return break_flag.exchange(false); }

bool signals_break_seen() { return break_seen_flag.load(); }

bool signals_end_pending() { return end_flag.load(); }

bool signals_take_resize() { return resize_flag.exchange(false); }

bool signals_stop_requested() { return stop_flag.load() && !end_flag.load(); }

bool signals_take_continued() { return continued_flag.exchange(false); }

void signals_stop_process() {
    // With the default action back, the signal raised here stops the process
    // at once, as the shell's job control expects of SIGTSTP.
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction handler {};
    ::sigaction(SIGTSTP, &stop, &handler);
    // SIGCONT's handler waits while the request is looked at, so a continue
    // either cleared it before or is seen pending here. Only one that comes
    // in the few instructions before the raise can still be missed.
    sigset_t cont;
    sigset_t old;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    ::pthread_sigmask(SIG_BLOCK, &cont, &old);
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    if (stop_flag.exchange(false) && !end_flag.load() && sigismember(&pending, SIGCONT) == 0) ::raise(SIGTSTP);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (installed) ::sigaction(SIGTSTP, &handler, nullptr);
}

namespace {

// One wait on `fd` for `events` and on the self-pipe; true when `fd` is ready.
bool wait_for(int fd, short events, int timeout_ms) {
    std::array<pollfd, 2> fds = {pollfd{fd, events, 0}, pollfd{wake_read.load(), POLLIN, 0}};
    const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
    if (::poll(fds.data(), count, timeout_ms) < 0) return false;
    if (count == 2 && (fds[1].revents & POLLIN) != 0) drain_wake_pipe();
    return (fds[0].revents & (events | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

bool signals_wait_input(int fd, int timeout_ms) { return wait_for(fd, POLLIN, timeout_ms); }

bool signals_wait_output(int fd, int timeout_ms) { return wait_for(fd, POLLOUT, timeout_ms); }

void signals_crash_restore_settings(int tty_fd, const termios& saved) {
    crash_tty_fd.store(-1);
    crash_settings = saved;
    crash_tty_fd.store(tty_fd);
}

void signals_crash_restore_display(int out_fd) { crash_out_fd.store(out_fd); }

void signals_crash_restore_clear() {
    crash_tty_fd.store(-1);
    crash_out_fd.store(-1);
}

}  // namespace veldaro
