// The key decoder on arbitrary terminal bytes with arbitrary pauses. The
// input is a list of steps, each a control byte: its high four bits pick
// the step (bytes arriving after one of several pauses, a settle after a
// pause, a reset), its low four bits how many of the following bytes arrive.
// Every key given is one the PC keyboard service gives; no byte yields more
// than one key; nothing stays pending once its delay has passed; the pending
// bytes stay within one key sequence; and bytes that arrive together give
// the same keys however they are split into reads.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/key_decoder.hpp"

namespace {

using std::chrono::milliseconds;
using veldaro::Key;
using veldaro::KeyDecoder;
using veldaro::fuzzing::require;

// The longest run of bytes one key may take while its end is awaited.
constexpr std::size_t MAX_PENDING_BYTES = 32;

// The key codes the PC keyboard service gives with character 0: Alt with a
// letter, digit or punctuation key, the cursor, editing and function keys
// alone and with Shift, Ctrl or Alt, Shift+Tab, Ctrl+Space, Alt+Backspace.
bool is_extended_code(std::uint8_t code) {
    return code == 3 || code == 14 || code == 15 || (code >= 16 && code <= 27) || (code >= 30 && code <= 41) ||
           (code >= 43 && code <= 53) || (code >= 59 && code <= 68) || (code >= 71 && code <= 73) ||
           (code >= 75 && code <= 77) || (code >= 79 && code <= 141) || (code >= 143 && code <= 163) ||
           code == 165;
}

void check_key(const Key& key) {
    if (key.ch != 0) require(key.code == 0, "a character key carries no key code");
    else require(is_extended_code(key.code), "a key with character 0 carries a PC key code");
}

constexpr std::array<int, 11> PAUSES_MS = {0, 1, 5, 20, 49, 50, 51, 100, 1000, 60000, 25};

struct Decoding {
    KeyDecoder decoder;
    std::deque<Key> keys;
    milliseconds now{0};

    void check_pending() const {
        const auto deadline = veldaro::key_decoder_deadline(decoder);
        require(deadline.has_value() == !decoder.pending.empty(), "a deadline exists exactly while bytes wait");
        if (deadline) require(*deadline == decoder.last_byte + veldaro::ESC_DELAY, "the deadline is one delay on");
        require(decoder.pending.size() <= MAX_PENDING_BYTES, "the pending bytes stay within one key");
    }
    void settle_at(milliseconds when) {
        now = when;
        const auto deadline = veldaro::key_decoder_deadline(decoder);
        veldaro::key_decoder_settle(decoder, now, keys);
        if (deadline && now >= *deadline) require(decoder.pending.empty(), "settling past the deadline leaves nothing");
        check_pending();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Decoded twice: as the steps say, and with every read split into
    // single bytes at the same moment.
    Decoding whole;
    Decoding split;
    std::size_t bytes_fed = 0;
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t control = data[i++];
        const unsigned step = control >> 4;
        if (step <= 10) {
            const std::size_t n = std::min<std::size_t>(control & 0x0f, size - i);
            const std::string_view bytes(reinterpret_cast<const char*>(data + i), n);
            i += n;
            bytes_fed += n;
            whole.now += milliseconds(PAUSES_MS[step]);
            split.now = whole.now;
            veldaro::key_decoder_feed(whole.decoder, bytes, whole.now, whole.keys);
            if (bytes.empty()) veldaro::key_decoder_feed(split.decoder, bytes, split.now, split.keys);
            for (char b : bytes) veldaro::key_decoder_feed(split.decoder, std::string_view(&b, 1), split.now, split.keys);
            whole.check_pending();
            split.check_pending();
        } else if (step <= 13) {
            const milliseconds pause(step == 11 ? 0 : step == 12 ? 49 : 50);
            whole.settle_at(whole.now + pause);
            split.settle_at(whole.now);
        } else if (step == 14) {
            veldaro::key_decoder_reset(whole.decoder);
            veldaro::key_decoder_reset(split.decoder);
            whole.check_pending();
        } else if (const auto deadline = veldaro::key_decoder_deadline(whole.decoder)) {
            whole.settle_at(std::max(whole.now, *deadline));
            split.settle_at(whole.now);
        }
        require(whole.keys.size() <= bytes_fed, "no byte yields more than one key");
    }
    whole.settle_at(whole.now + milliseconds(1000));
    split.settle_at(whole.now);
    require(whole.decoder.pending.empty() && split.decoder.pending.empty(), "nothing is pending in the end");
    for (const Key& key : whole.keys) check_key(key);
    require(whole.keys == split.keys, "bytes that arrive together give the same keys however they are read");
    return 0;
}
