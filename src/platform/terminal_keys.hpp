// Keys from a terminal in raw mode, decoded as the PC keyboard gives them.
// The wait blocks in poll() and wakes for a break signal; the terminal's
// interrupt key arrives as SIGINT, so it is a break and never a character.
#pragma once

#include "platform/platform_only.hpp"

#include <functional>
#include <string>
#include <string_view>

#include "platform/key_decoder.hpp"
#include "platform/key_queue.hpp"
#include "textio/key_source.hpp"

namespace veldaro {

class TerminalKeys : public KeySource {
public:
    // `on_wake` runs each time the wait wakes (the display checks for a
    // resize there). `typed_ahead` holds bytes read from the terminal before
    // this source existed.
    TerminalKeys(int fd, std::function<void()> on_wake, std::string_view typed_ahead = {});

    bool take_break() override;
    bool end_requested() const override;
    void serve_signals() override;
    std::optional<Key> wait_key() override;
    // Drops decoded keys, a half-read sequence and the terminal's unread input.
    void discard_keys() override;

private:
    void read_input();

    int fd_;
    std::function<void()> on_wake_;
    KeyDecoder decoder_;
    KeyQueue queue_;  // input gone: the terminal hung up or failed
};

}  // namespace veldaro
