#include "platform/key_queue.hpp"

#include <utility>

#include "platform/signals.hpp"

namespace veldaro {

bool key_queue_decided(KeyQueue& queue, std::optional<Key>& key) {
    key.reset();
    if (signals_break_pending() || queue.gone_break) return true;
    if (!queue.keys.empty()) {
        key = queue.keys.front();
        queue.keys.pop_front();
        return true;
    }
    if (queue.input_gone) {
        queue.gone_break = true;
        return true;
    }
    return false;
}

bool key_queue_take_break(KeyQueue& queue) {
    const bool signalled = signals_take_break();
    const bool gone = std::exchange(queue.gone_break, false);
    return signalled || gone;
}

}  // namespace veldaro
