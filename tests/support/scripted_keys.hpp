// A key source for tests: a fixed list of keys, optionally followed by a
// break request, as if typed ahead of every prompt.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>

#include "textio/key_source.hpp"

namespace veldaro::testing {

class ScriptedKeys : public KeySource {
public:
    ScriptedKeys() = default;
    // Each byte of `text` becomes one key with key code 0; '\r' and '\n' are Enter.
    explicit ScriptedKeys(std::string_view text) { type(text); }

    ScriptedKeys& type(std::string_view text);
    ScriptedKeys& key(Key k);
    ScriptedKeys& left_arrow() { return key({0, KEY_CODE_LEFT_ARROW}); }
    // After the keys queued so far run out, a break is requested.
    ScriptedKeys& then_break();
    // A break is requested before the next key is taken.
    ScriptedKeys& break_now();
    // A break is requested once the keys queued so far are taken; keys
    // queued after this stay typed ahead (until a discard drops them).
    ScriptedKeys& break_after_queued();

    bool take_break() override;
    std::optional<Key> wait_key() override;
    void discard_keys() override;

    std::size_t keys_left() const { return keys_.size(); }
    std::size_t keys_taken() const { return taken_; }
    std::size_t keys_discarded() const { return discarded_; }

private:
    void arrive_marked_break();

    std::deque<Key> keys_;
    bool break_at_end_ = false;
    bool break_pending_ = false;
    std::size_t taken_ = 0;
    // Counts of keys taken at which a queued break arrives, ascending.
    std::deque<std::size_t> break_marks_;
    std::size_t discarded_ = 0;
};

}  // namespace veldaro::testing
