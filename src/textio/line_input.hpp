// Prompted line input: one typed line at a time, edited with Backspace, Left
// arrow and Esc, then taken apart item by item. Also the break request.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "textio/arithmetic.hpp"
#include "textio/key_source.hpp"

namespace veldaro {

struct RunState;

inline constexpr std::size_t MAX_LINE_CHARS = 255;

struct InputLine {
    std::array<std::uint8_t, MAX_LINE_CHARS> chars{};
    std::uint16_t length = 0;
    std::uint16_t position = 0;
};

// Honours a pending break request: clears it, drops waiting keys and unwinds
// with BreakRequest. Returns normally when no break is pending.
void break_test(RunState& run);
// The break test at the end of a row of a report to a file: honours only a
// break whose signal asks for an end there (see KeySource::end_requested),
// after serving a stop or continue that came meanwhile.
void row_end_test(RunState& run);

void read_prompted_line(RunState& run, std::string_view prompt, bool add_question_mark);
Extended next_number_item(RunState& run);
std::string next_text_item(RunState& run);

}  // namespace veldaro
