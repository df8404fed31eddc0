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

bool ScriptedKeys::take_break() {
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
