// The keys a key source has read but not yet handed out, and the one rule
// both sources follow: a break signal comes first, then the queued keys, and
// once the input is gone a break that ends the program quietly.
#pragma once

#include "platform/platform_only.hpp"

#include <deque>
#include <optional>

#include "textio/key_source.hpp"

namespace veldaro {

struct KeyQueue {
    std::deque<Key> keys;
    bool input_gone = false;  // end of input, or a read that cannot go on
    bool gone_break = false;  // the break that the gone input has become
};

// Sets `key` (a key, or none for a break) and returns true when the wait is
// decided without reading; false when the source must wait for input.
bool key_queue_decided(KeyQueue& queue, std::optional<Key>& key);

// A pending break signal or the gone input's break, taken once.
bool key_queue_take_break(KeyQueue& queue);

}  // namespace veldaro
