#include "support/scripted_keys.hpp"

#include <cstdint>

namespace veldaro::testing {

ScriptedKeys& ScriptedKeys::type(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        keys_.push_back({byte == '\n' ? std::uint8_t{13} : byte, 0});
    }
    return *this;
}

ScriptedKeys& ScriptedKeys::key(Key k) {
    keys_.push_back(k);
    return *this;
}

ScriptedKeys& ScriptedKeys::then_break() {
    break_at_end_ = true;
    return *this;
}

ScriptedKeys& ScriptedKeys::break_now() {
    break_pending_ = true;
    return *this;
}

ScriptedKeys& ScriptedKeys::break_after_queued() {
    break_marks_.push_back(taken_ + keys_.size());
    return *this;
}

void ScriptedKeys::discard_keys() {
    discarded_ += keys_.size();
    keys_.clear();
    break_marks_.clear();
}

void ScriptedKeys::arrive_marked_break() {
    if (!break_marks_.empty() && taken_ >= break_marks_.front()) {
        break_marks_.pop_front();
        break_pending_ = true;
    }
}

bool ScriptedKeys::take_break() {
    arrive_marked_break();
    if (keys_.empty() && break_at_end_) {
        break_at_end_ = false;
        break_pending_ = true;
    }
    const bool pending = break_pending_;
    break_pending_ = false;
    return pending;
}

std::optional<Key> ScriptedKeys::wait_key() {
    // A script that runs dry ends like piped input does: with a break.
    arrive_marked_break();
    if (keys_.empty() || break_pending_) {
        break_pending_ = true;
        return std::nullopt;
    }
    ++taken_;
    const Key k = keys_.front();
    keys_.pop_front();
    return k;
}

}  // namespace veldaro::testing
