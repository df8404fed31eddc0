#include "platform/terminal_keys.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <termios.h>
#include <unistd.h>
#include <utility>

#include "platform/signals.hpp"

namespace veldaro {

namespace {

std::chrono::milliseconds clock_now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

TerminalKeys::TerminalKeys(int fd, std::function<void()> on_wake, std::string typed_ahead)
    : fd_(fd), on_wake_(std::move(on_wake)) {
    key_decoder_feed(decoder_, typed_ahead, clock_now(), queue_.keys);
}

bool TerminalKeys::take_break() { return key_queue_take_break(queue_); }

bool TerminalKeys::end_requested() const { return signals_end_pending(); }

std::optional<Key> TerminalKeys::wait_key() {
    for (;;) {
        if (std::optional<Key> key; key_queue_decided(queue_, key)) return key;
        int timeout_ms = -1;  // no limit unless an Esc waits for the rest of its sequence
        if (const auto deadline = key_decoder_deadline(decoder_)) {
            timeout_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(
                0, (*deadline - clock_now()).count()));
        }
        const bool ready = signals_wait_input(fd_, timeout_ms);
        if (on_wake_) on_wake_();
        if (ready) read_input();
        key_decoder_settle(decoder_, clock_now(), queue_.keys);
    }
}

void TerminalKeys::discard_keys() {
    queue_.keys.clear();
    key_decoder_reset(decoder_);
    ::tcflush(fd_, TCIFLUSH);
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
