#include "platform/key_queue.hpp"

#include <utility>

#include "platform/signals.hpp"

namespace veldaro {

namespace {

// A wait decided without reading: a key, or none for a break.
struct Decision {
    bool decided = false;
    std::optional<Key> key;
};

Decision decide(KeyQueue& queue) {
    if (signals_break_pending() || queue.gone_break) return {true, std::nullopt};
    if (!queue.keys.empty()) {
        const Key key = queue.keys.front();
        queue.keys.pop_front();
        return {true, key};
    }
    if (queue.input_gone) {
        queue.gone_break = true;
        return {true, std::nullopt};
    }
    return {};
}

}  // namespace

std::optional<Key> key_queue_wait(KeyQueue& queue, int fd, const std::function<void()>& on_wake,
                                  const std::function<int()>& timeout_ms,
                                  const std::function<void(bool ready)>& take_input) {
    for (;;) {
        const Decision decision = decide(queue);
        if (decision.decided) return decision.key;
        const bool ready = signals_wait_input(fd, timeout_ms());
        if (on_wake) on_wake();
        take_input(ready);
    }
}

bool key_queue_take_break(KeyQueue& queue) {
    const bool signalled = signals_take_break();
    const bool gone = std::exchange(queue.gone_break, false);
    return signalled || gone;
}

}  // namespace veldaro
