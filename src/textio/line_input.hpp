// Prompted line input: one typed line at a time, edited with Backspace, Left
// arrow and Esc, then taken apart item by item. Also the break request.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "textio/arithmetic.hpp"

namespace veldaro {

struct RunState;

inline constexpr std::size_t MAX_LINE_CHARS = 255;

struct InputLine {
    std::array<std::uint8_t, MAX_LINE_CHARS> chars{};
    std::uint16_t length = 0;
    std::uint16_t position = 0;
};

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
};

// Honours a pending break request: clears it, drops waiting keys and unwinds
// with BreakRequest. Returns normally when no break is pending.
void break_test(RunState& run);
// The break test at the end of a row of a report to a file: honours only a
// break whose signal asks for an end there (see KeySource::end_requested).
void row_end_test(RunState& run);

void read_prompted_line(RunState& run, std::string_view prompt, bool add_question_mark);
Extended next_number_item(RunState& run);
std::string next_text_item(RunState& run);

}  // namespace veldaro
