// Keys from a standard input that is not a terminal: each byte is a key as
// typed, except that a line feed, a carriage return, or CR LF is one Enter.
// The end of the input is a break request, so a finished script ends the
// program quietly instead of leaving it waiting.
#pragma once

#include "platform/platform_only.hpp"

#include <functional>

#include "platform/key_queue.hpp"
#include "textio/key_source.hpp"

namespace veldaro {

class PipeKeys : public KeySource {
public:
    // `on_wake` runs each time the wait wakes (a terminal display checks for
    // a resize there).
    PipeKeys(int fd, std::function<void()> on_wake);

    bool take_break() override;
    bool end_requested() const override;
    void serve_signals() override;
    std::optional<Key> wait_key() override;
    // Drops the keys read but not yet taken.
    void discard_keys() override { queue_.keys.clear(); }

private:
    void read_input();

    int fd_;
    std::function<void()> on_wake_;
    KeyQueue queue_;
    bool after_cr_ = false;  // the last byte was a CR: a LF next belongs to it
};

}  // namespace veldaro
