// Reading what a child process writes to a pipe, up to a deadline.
#pragma once

#include <chrono>
#include <string>

namespace veldaro::testing {

enum class ReadResult { Data, Closed, TimedOut };

// Waits until the pipe has bytes, is closed, or the deadline passes; the
// bytes there are appended to `output`. Signals that interrupt the wait or
// the read are passed over.
ReadResult read_available(int fd, std::string& output, std::chrono::steady_clock::time_point deadline);

}  // namespace veldaro::testing
