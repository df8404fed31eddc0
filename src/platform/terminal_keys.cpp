#include "platform/terminal_keys.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <termios.h>
#include <unistd.h>
#include <utility>

#include "platform/raw_mode.hpp"
#include "platform/signals.hpp"


namespace veldaro {

namespace {

std::chrono::milliseconds clock_now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

TerminalKeys::TerminalKeys(int fd, std::function<void()> on_wake, std::string_view typed_ahead)
    : fd_(fd), on_wake_(std::move(on_wake)) {
    key_decoder_feed(decoder_, typed_ahead, clock_now(), queue_.keys);
}

bool TerminalKeys::take_break() { return key_queue_take_break(queue_); }

bool TerminalKeys::end_requested() const { return signals_end_pending(); }

void TerminalKeys::serve_signals() {
    if (on_wake_) on_wake_();
}

std::optional<Key> TerminalKeys::wait_key() {
    // No limit on a wait unless an Esc waits for the rest of its sequence.
    const auto timeout_ms = [this] {
        const auto deadline = key_decoder_deadline(decoder_);
        if (!deadline) return -1;
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, (*deadline - clock_now()).count()));
    };
    return key_queue_wait(queue_, fd_, on_wake_, timeout_ms, [this](bool ready) {
        if (ready) read_input();
        key_decoder_settle(decoder_, clock_now(), queue_.keys);
    });
}

void TerminalKeys::discard_keys() {
    queue_.keys.clear();
    key_decoder_reset(decoder_);
    // Keys typed while in the background are the shell's.
    if (terminal_in_foreground(fd_)) ::tcflush(fd_, TCIFLUSH);
}

void TerminalKeys::read_input() {
    std::array<char, 256> bytes;
    const ssize_t n = ::read(fd_, bytes.data(), bytes.size());
    if (n > 0) {
        key_decoder_feed(decoder_, {bytes.data(), static_cast<std::size_t>(n)}, clock_now(), queue_.keys);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        queue_.input_gone = true;  // end of file or EIO: the terminal hung up
    }
}

}  // namespace veldaro
