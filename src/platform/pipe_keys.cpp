#include "platform/pipe_keys.hpp"

#include <array>
#include <cerrno>
#include <unistd.h>
#include <utility>

#include "platform/signals.hpp"


namespace veldaro {

namespace {

constexpr std::uint8_t ENTER = 13;

}  // namespace

PipeKeys::PipeKeys(int fd, std::function<void()> on_wake) : fd_(fd), on_wake_(std::move(on_wake)) {}

bool PipeKeys::take_break() { return key_queue_take_break(queue_); }

bool PipeKeys::end_requested() const { return signals_end_pending(); }

void PipeKeys::serve_signals() {
    if (on_wake_) on_wake_();
}

std::optional<Key> PipeKeys::wait_key() {
    const auto no_limit = [] { return -1; };
    return key_queue_wait(queue_, fd_, on_wake_, no_limit, [this](bool ready) {
        if (ready) read_input();
    });
}

void PipeKeys::read_input() {
    std::array<char, 4096> bytes;
    const ssize_t n = ::read(fd_, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        queue_.input_gone = true;
        return;
    }
    for (ssize_t i = 0; i < n; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
        // The LF of a CR LF was given as Enter with its CR, however the two
        // were split between reads; nothing waits to look ahead.
        const bool lf_of_cr = byte == '\n' && after_cr_;
        after_cr_ = byte == '\r';
        if (lf_of_cr) continue;
        queue_.keys.push_back(byte == '\n' || byte == '\r' ? Key{ENTER, 0} : Key{byte, 0});
    }
}

}  // namespace veldaro
