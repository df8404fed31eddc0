#include "support/child_output.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace veldaro::testing {

ReadResult read_available(int fd, std::string& output, std::chrono::steady_clock::time_point deadline) {
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return ReadResult::TimedOut;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return ReadResult::Closed;
        output.append(buffer, static_cast<std::size_t>(n));
        return ReadResult::Data;
    }
}

}  // namespace veldaro::testing
