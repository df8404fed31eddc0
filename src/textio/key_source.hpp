// A key as the PC keyboard service gives it, and where keys come from. The
// platform's key decoder and key sources need these and nothing of the
// line input.
#pragma once

#include <cstdint>
#include <optional>

namespace veldaro {

// One key as the PC keyboard service gives it: a character code and a key code.
struct Key {
    std::uint8_t ch = 0;
    std::uint8_t code = 0;
    bool operator==(const Key&) const = default;
};

inline constexpr std::uint8_t KEY_CODE_LEFT_ARROW = 75;

// Where keys come from: the terminal, a pipe, or a scripted list in tests.
struct KeySource {
    virtual ~KeySource() = default;
    // Non-blocking: true once when a break was requested since the last call
    // (the break key, a terminating signal, the end of piped input).
    virtual bool take_break() = 0;
    // Waits for a key without spinning. Returns nothing when a break request
    // arrives instead; take_break then reports it.
    virtual std::optional<Key> wait_key() = 0;
    // Drops every key typed but not yet read.
    virtual void discard_keys() = 0;
    // Non-blocking: the break was requested by a signal that ends a report
    // to a file at its next row (SIGTERM, SIGHUP), not at the next screen
    // message. Stays true; take_break still reports the break itself.
    virtual bool end_requested() const { return false; }
    // Serves what a key wait serves when it wakes (a stop, a continue, a
    // resized screen) where no key is awaited for a long time: between the
    // rows of a report to a file. Nothing by default.
    virtual void serve_signals() {}
};

}  // namespace veldaro
