#include "platform/write_all.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <unistd.h>

#include "platform/signals.hpp"

namespace veldaro {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool write_all_breakable(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const bool ending = signals_break_seen();
        const int timeout_ms = ending ? static_cast<int>(WRITE_GRACE_AFTER_BREAK.count()) : -1;
        if (!signals_wait_output(fd, timeout_ms)) {
            if (ending) return false;
            continue;  // woken by a signal: look at the break again
        }
        const ssize_t n = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), PIPE_BUF));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace veldaro
