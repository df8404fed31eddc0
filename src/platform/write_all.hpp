// Writing a whole buffer to a descriptor, through short writes and signals.
#pragma once

#include "platform/platform_only.hpp"

#include <chrono>
#include <string_view>

namespace veldaro {

// How long a write waits for room once a break signal has come: the program
// is ending, and a reader that takes nothing for this long is taking nothing.
inline constexpr std::chrono::milliseconds WRITE_GRACE_AFTER_BREAK{100};

// Writes every byte, retrying after EINTR and short writes. False on any
// other failure (errno tells which); bytes already written stay written.
bool write_all(int fd, std::string_view bytes);

// The same for a reader that may stop reading: waits for room in poll()
// beside the break signals, and writes pieces no larger than PIPE_BUF, which
// a pipe with room takes without blocking. Once a break signal has come, a
// wait for room lasts at most WRITE_GRACE_AFTER_BREAK; then the rest is
// dropped and the result is false.
bool write_all_breakable(int fd, std::string_view bytes);

}  // namespace veldaro
