// The keys a key source has read but not yet handed out, and the one rule
// both sources follow: a break signal comes first, then the queued keys, and
// once the input is gone a break that ends the program quietly.
#pragma once

#include "platform/platform_only.hpp"

#include <deque>
#include <functional>
#include <optional>

#include "textio/key_source.hpp"

namespace veldaro {

struct KeyQueue {
    std::deque<Key> keys;
    bool input_gone = false;  // end of input, or a read that cannot go on
    bool gone_break = false;  // the break that the gone input has become
};

// The wait both sources make: until a key or a break is decided, it waits
// on `fd` for input (up to `timeout_ms()` each time; -1 for no limit), calls
// `on_wake` (when set) and then `take_input` with whether `fd` is ready.
// Returns the key, or nothing for a break.
std::optional<Key> key_queue_wait(KeyQueue& queue, int fd, const std::function<void()>& on_wake,
                                  const std::function<int()>& timeout_ms,
                                  const std::function<void(bool ready)>& take_input);

// A pending break signal or the gone input's break, taken once.
bool key_queue_take_break(KeyQueue& queue);

}  // namespace veldaro
