// Turns the bytes a terminal sends into keys as the PC keyboard service gives
// them (a character code and a key code). Pure: the caller says when bytes
// arrived and how late it is, so tests drive the Esc timeout themselves.
//
// Enter (CR, keypad Enter) gives 13, Backspace (DEL or Ctrl+H) 8, a lone Esc
// 27 once nothing followed within ESC_DELAY, Left arrow 0 with key code 75.
// Other special keys and Alt combinations give character 0 with their PC key
// code. UTF-8 characters become their code-page-437 code, or nothing when
// the set lacks them. A cursor position report (ESC [ row ; col R), however
// late it comes, gives nothing. Other bytes are their own codes. A sequence that runs
// to 32 bytes without its final byte is dropped there.
#pragma once

#include "platform/platform_only.hpp"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "textio/key_source.hpp"

namespace veldaro {

// How long an Esc waits for the rest of a key sequence. Terminals send a
// sequence in one write, so its bytes come together; a person typing Esc and
// then another key is far slower.
inline constexpr std::chrono::milliseconds ESC_DELAY{50};

struct KeyDecoder {
    std::string pending;                      // bytes of a key not yet complete
    std::chrono::milliseconds last_byte{0};  // when the last pending byte came
};

// Takes bytes that arrived at `now` (any steady clock, in milliseconds) and
// appends the keys they complete to `keys`. Pending bytes older than
// ESC_DELAY are settled first.
void key_decoder_feed(KeyDecoder& decoder, std::string_view bytes, std::chrono::milliseconds now,
                      std::deque<Key>& keys);

// Settles pending bytes once ESC_DELAY has passed since the last one: a lone
// Esc becomes 27, Esc with one character an Alt key, anything else unfinished
// is dropped.
void key_decoder_settle(KeyDecoder& decoder, std::chrono::milliseconds now, std::deque<Key>& keys);

// When key_decoder_settle would act; nothing while no bytes are pending.
std::optional<std::chrono::milliseconds> key_decoder_deadline(const KeyDecoder& decoder);

// Drops the pending bytes.
void key_decoder_reset(KeyDecoder& decoder);

}  // namespace veldaro
