#include "platform/key_decoder.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/cp437.hpp"

namespace veldaro {

namespace {

using namespace std::string_view_literals;

constexpr char ESC = '\x1b';

// No key's sequence is this long. A sequence that reaches it without its
// final byte is broken off there, so garbage arriving without a pause is
// not kept waiting for an end that never comes; what follows is read afresh.
constexpr std::size_t MAX_SEQUENCE_BYTES = 32;

enum class Special : std::uint8_t {
    None, Up, Down, Right, Left, Home, End, Begin, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, BackTab,
};

// Modifiers as bits: xterm sends their sum plus one as a parameter
// (Shift 1, Alt 2, Ctrl 4, Meta 8; Meta counts as Alt).
constexpr std::uint8_t SHIFT = 1;
constexpr std::uint8_t ALT = 2;
constexpr std::uint8_t CTRL = 4;

// The key codes of the PC enhanced keyboard for each special key: alone, with
// Shift, with Ctrl, with Alt. Indexed by Special.
struct PcCodes {
    std::uint8_t plain, shift, ctrl, alt;
};
constexpr std::array<PcCodes, 25> PC_CODES = {{
    {0, 0, 0, 0},          // None
    {72, 72, 141, 152},    // Up
    {80, 80, 145, 160},    // Down
    {77, 77, 116, 157},    // Right
    {75, 75, 115, 155},    // Left: alone (and with Shift) the line editor's erase key
    {71, 71, 119, 151},    // Home
    {79, 79, 117, 159},    // End
    {76, 76, 143, 76},     // keypad 5 without Num Lock
    {73, 73, 132, 153},    // Page Up
    {81, 81, 118, 161},    // Page Down
    {82, 82, 146, 162},    // Insert
    {83, 83, 147, 163},    // Delete
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
    {15, 15, 148, 165},    // Shift+Tab
}};

// One row per form in which terminals send a key. A form is a single byte,
// or what follows the Esc of a sequence: "[" (CSI) or "O" (SS3), the key
// number of the numbered forms, and the final byte; modifier parameters are
// left out (ESC [1;5D is "[D" with Ctrl, ESC [3;2~ is "[3~" with Shift).
// A row gives either a special key or a character.
struct Synonym {
    std::string_view form;
    Special special;
    std::uint8_t mods;  // modifiers the form itself stands for
    Key key;            // when special is None
};
constexpr Synonym sk(std::string_view form, Special special, std::uint8_t mods = 0) {
    return {form, special, mods, {}};
}
constexpr Synonym ch(std::string_view form, std::uint8_t c, std::uint8_t code = 0) {
    return {form, Special::None, 0, {c, code}};
}
using S = Special;
constexpr std::array SYNONYMS = {
    // Enter: CR, and keypad Enter in application mode.
    ch("\r", 13), ch("OM", 13),
    // Backspace: DEL from most terminals, Ctrl+H from some.
    ch("\x7f", 8), ch("\b", 8),
    // Ctrl+Space (Ctrl+@) sends NUL; the PC gives character 0 with key code 3.
    ch("\0"sv, 0, 3),
    // Cursor keys: CSI in normal mode, SS3 in application mode.
    sk("[A", S::Up), sk("OA", S::Up), sk("[B", S::Down), sk("OB", S::Down),
    sk("[C", S::Right), sk("OC", S::Right), sk("[D", S::Left), sk("OD", S::Left),
    // rxvt: Shift+cursor as CSI a to d, Ctrl+cursor as SS3 a to d.
    sk("[a", S::Up, SHIFT), sk("[b", S::Down, SHIFT), sk("[c", S::Right, SHIFT), sk("[d", S::Left, SHIFT),
    sk("Oa", S::Up, CTRL), sk("Ob", S::Down, CTRL), sk("Oc", S::Right, CTRL), sk("Od", S::Left, CTRL),
    // Home and End: xterm CSI or SS3 H and F; linux, screen and tmux 1~ and 4~; rxvt 7~ and 8~.
    sk("[H", S::Home), sk("OH", S::Home), sk("[1~", S::Home), sk("[7~", S::Home),
    sk("[F", S::End), sk("OF", S::End), sk("[4~", S::End), sk("[8~", S::End),
    // Keypad 5 without Num Lock: xterm CSI or SS3 E, linux CSI G.
    sk("[E", S::Begin), sk("OE", S::Begin), sk("[G", S::Begin),
    // The VT220 editing keys.
    sk("[2~", S::Insert), sk("[3~", S::Delete), sk("[5~", S::PageUp), sk("[6~", S::PageDown),
    // F1 to F4: xterm SS3 P to S (CSI 1;m P to S with modifiers), rxvt and
    // VT220 11~ to 14~, the linux console [[A to [[E (F5 too).
    sk("OP", S::F1), sk("[P", S::F1), sk("[11~", S::F1), sk("[[A", S::F1),
    sk("OQ", S::F2), sk("[Q", S::F2), sk("[12~", S::F2), sk("[[B", S::F2),
    sk("OR", S::F3), sk("[R", S::F3), sk("[13~", S::F3), sk("[[C", S::F3),
    sk("OS", S::F4), sk("[S", S::F4), sk("[14~", S::F4), sk("[[D", S::F4),
    sk("[15~", S::F5), sk("[[E", S::F5),
    // F6 to F12.
    sk("[17~", S::F6), sk("[18~", S::F7), sk("[19~", S::F8), sk("[20~", S::F9),
    sk("[21~", S::F10), sk("[23~", S::F11), sk("[24~", S::F12),
    // rxvt: Shift+F3 to Shift+F10 (its Shift+F1 and F2 are 23~ and 24~).
    sk("[25~", S::F3, SHIFT), sk("[26~", S::F4, SHIFT), sk("[28~", S::F5, SHIFT),
    sk("[29~", S::F6, SHIFT), sk("[31~", S::F7, SHIFT), sk("[32~", S::F8, SHIFT),
    sk("[33~", S::F9, SHIFT), sk("[34~", S::F10, SHIFT),
    // Shift+Tab.
    sk("[Z", S::BackTab),
    // The rest of the application keypad: the characters on its keys.
    ch("Oj", '*'), ch("Ok", '+'), ch("Ol", ','), ch("Om", '-'), ch("On", '.'), ch("Oo", '/'),
    ch("OX", '='), ch("Op", '0'), ch("Oq", '1'), ch("Or", '2'), ch("Os", '3'), ch("Ot", '4'),
    ch("Ou", '5'), ch("Ov", '6'), ch("Ow", '7'), ch("Ox", '8'), ch("Oy", '9'),
};

// Alt with a character key gives character 0 and the key's PC scan code;
// each row holds keys with consecutive codes, from `first`.
struct ScanRow {
    std::string_view keys;
    std::uint8_t first;
};
constexpr std::array<ScanRow, 4> ALT_ROWS = {{
    {"1234567890-=", 120},
    {"qwertyuiop[]", 16},
    {"asdfghjkl;'`", 30},
    {"\\zxcvbnm,./", 43},
}};

struct Step {
    std::size_t used = 0;  // 0: the key is not complete yet
    std::optional<Key> key;
};

Key special_key(Special special, std::uint8_t mods) {
    const PcCodes& codes = PC_CODES[static_cast<std::size_t>(special)];
    if ((mods & CTRL) != 0) return {0, codes.ctrl};
    if ((mods & ALT) != 0) return {0, codes.alt};
    if ((mods & SHIFT) != 0) return {0, codes.shift};
    return {0, codes.plain};
}

std::optional<Key> synonym_key(std::string_view form, std::uint8_t mods) {
    for (const Synonym& s : SYNONYMS) {
        if (s.form != form) continue;
        if (s.special == Special::None) return s.key;
        return special_key(s.special, mods | s.mods);
    }
    return std::nullopt;
}

// A shifted symbol is typed on the key of its unshifted one (US layout);
// the PC gives Alt with Shift the same code as Alt alone.
constexpr std::string_view SHIFTED_SYMBOLS = "!@#$%^&*()_+{}:\"~|<>?";
constexpr std::string_view UNSHIFTED_SYMBOLS = "1234567890-=[];'`\\,./";
static_assert(SHIFTED_SYMBOLS.size() == UNSHIFTED_SYMBOLS.size());

// Alt with a printable character. Alt+Space gives the blank itself, as the
// PC does; an unknown character gives its own code, never a key code of 0.
Key alt_key(char c) {
    char key = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (const std::size_t at = SHIFTED_SYMBOLS.find(key); at != std::string_view::npos) key = UNSHIFTED_SYMBOLS[at];
    for (const ScanRow& row : ALT_ROWS) {
        const std::size_t at = row.keys.find(key);
        if (at != std::string_view::npos) return {0, static_cast<std::uint8_t>(row.first + at)};
    }
    return {static_cast<std::uint8_t>(c), 0};
}

std::uint8_t modifier_bits(int parameter) {
    if (parameter <= 1) return 0;
    const int bits = parameter - 1;
    std::uint8_t mods = 0;
    if ((bits & 1) != 0) mods |= SHIFT;
    if ((bits & (2 | 8)) != 0) mods |= ALT;
    if ((bits & 4) != 0) mods |= CTRL;
    return mods;
}

// The parameters of a sequence: numbers separated by ';', empty ones 0.
// Nothing when anything else is among them (private or colon forms).
std::optional<std::vector<int>> parameters(std::string_view text) {
    std::vector<int> numbers;
    if (text.empty()) return numbers;
    int value = 0;
    for (char c : text) {
        if (c == ';') {
            numbers.push_back(value);
            value = 0;
        } else if (c >= '0' && c <= '9') {
            if (value < 10000) value = value * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    numbers.push_back(value);
    return numbers;
}

std::optional<Key> sequence_key(char intro, std::string_view params, char final, std::uint8_t mods) {
    const auto numbers = parameters(params);
    if (!numbers) return std::nullopt;
    // The terminal's answer to the cursor-position query (ESC [ row ; col R)
    // may come late over a slow link; it is no key. xterm's F3 with a
    // modifier has the same form with row 1, and goes with it.
    if (intro == '[' && final == 'R' && numbers->size() == 2) return std::nullopt;
    // rxvt marks modifiers of its numbered forms in the final byte.
    if (intro == '[') {
        const std::uint8_t marked = final == '$' ? SHIFT : final == '^' ? CTRL : final == '@' ? CTRL | SHIFT : 0;
        if (marked != 0) {
            mods |= marked;
            final = '~';
        }
    }
    std::string form(1, intro);
    if (final == '~') {
        if (numbers->empty()) return std::nullopt;
        form += std::to_string((*numbers)[0]);
        if (numbers->size() >= 2) mods |= modifier_bits((*numbers)[1]);
    } else if (numbers->size() >= 2) {
        mods |= modifier_bits((*numbers)[1]);  // ESC [ 1 ; m X
    } else if (numbers->size() == 1) {
        mods |= modifier_bits((*numbers)[0]);  // the older ESC [ m X and ESC O m X
    }
    form += final;
    return synonym_key(form, mods);
}

// A CSI or SS3 sequence whose introducer is at s[at].
Step parse_sequence(std::string_view s, std::size_t at, std::uint8_t mods, bool forced) {
    const char intro = s[at];
    std::size_t i = at + 1;
    if (intro == '[' && i < s.size() && s[i] == '[') {  // the linux console's ESC [ [ letter
        if (i + 1 >= s.size()) return forced ? Step{s.size(), std::nullopt} : Step{};
        return {i + 2, synonym_key(s.substr(at, 3), mods)};
    }
    const std::size_t params = i;
    const std::size_t limit = std::min(s.size(), MAX_SEQUENCE_BYTES);
    while (i < limit && s[i] >= 0x30 && s[i] <= 0x3f) ++i;
    while (i < limit && s[i] >= 0x20 && s[i] <= 0x2f && s[i] != '$') ++i;
    if (i == MAX_SEQUENCE_BYTES) return {i, std::nullopt};  // longer than any key: broken off
    if (i >= s.size()) {
        if (!forced) return {};
        // Esc and one character alone is Alt with that character.
        if (i == params) return {i, alt_key(intro)};
        return {s.size(), std::nullopt};
    }
    const char final = s[i];
    if ((final < 0x40 || final > 0x7e) && final != '$') return {i, std::nullopt};  // broken off
    return {i + 1, sequence_key(intro, s.substr(params, i - params), final, mods)};
}

Step parse_escape(std::string_view s, bool forced) {
    const Step lone_esc{1, Key{27, 0}};
    if (s.size() < 2) return forced ? lone_esc : Step{};
    const char c = s[1];
    if (c == '[' || c == 'O') return parse_sequence(s, 1, 0, forced);
    if (c == ESC) {
        // rxvt sends Alt with a cursor or function key as Esc before its sequence.
        if (s.size() < 3) return forced ? lone_esc : Step{};
        if (s[2] == '[' || s[2] == 'O') return parse_sequence(s, 2, ALT, forced);
        return lone_esc;
    }
    if (c >= 0x20 && c < 0x7f) return {2, alt_key(c)};
    if (c == 0x7f || c == '\b') return {2, Key{0, 14}};  // Alt+Backspace
    return lone_esc;
}

bool continuation(unsigned char lead, std::size_t index, unsigned char c) {
    // The second byte's range also rules out overlong forms, surrogates and
    // code points past U+10FFFF.
    if (index == 1 && lead == 0xe0) return c >= 0xa0 && c <= 0xbf;
    if (index == 1 && lead == 0xed) return c >= 0x80 && c <= 0x9f;
    if (index == 1 && lead == 0xf0) return c >= 0x90 && c <= 0xbf;
    if (index == 1 && lead == 0xf4) return c >= 0x80 && c <= 0x8f;
    return c >= 0x80 && c <= 0xbf;
}

Step parse_utf8(std::string_view s, bool forced) {
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                              : 0;
    if (length == 0) return {1, std::nullopt};  // not a lead byte: ignored
    char32_t cp = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= s.size()) return forced ? Step{i, std::nullopt} : Step{};
        const auto c = static_cast<unsigned char>(s[i]);
        if (!continuation(lead, i, c)) return {i, std::nullopt};  // the odd byte is read on its own
        cp = (cp << 6) | (c & 0x3f);
    }
    const auto code = cp437_from_unicode(cp);
    if (!code) return {length, std::nullopt};
    return {length, Key{*code, 0}};
}

Step parse_front(std::string_view s, bool forced) {
    const auto b = static_cast<unsigned char>(s[0]);
    if (b == ESC) return parse_escape(s, forced);
    if (b >= 0x80) return parse_utf8(s, forced);
    if (auto key = synonym_key(s.substr(0, 1), 0)) return {1, key};
    return {1, Key{b, 0}};
}

void decode(KeyDecoder& decoder, bool forced, std::deque<Key>& keys) {
    const std::string_view bytes = decoder.pending;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const Step step = parse_front(bytes.substr(pos), forced);
        if (step.used == 0) break;
        if (step.key) keys.push_back(*step.key);
        pos += step.used;
    }
    decoder.pending.erase(0, pos);
}

bool overdue(const KeyDecoder& decoder, std::chrono::milliseconds now) {
    return !decoder.pending.empty() && now - decoder.last_byte >= ESC_DELAY;
}

}  // namespace

void key_decoder_feed(KeyDecoder& decoder, std::string_view bytes, std::chrono::milliseconds now,
                      std::deque<Key>& keys) {
    if (overdue(decoder, now)) decode(decoder, true, keys);
    if (bytes.empty()) return;
    decoder.pending.append(bytes);
    decoder.last_byte = now;
    decode(decoder, false, keys);
}

void key_decoder_settle(KeyDecoder& decoder, std::chrono::milliseconds now, std::deque<Key>& keys) {
    if (overdue(decoder, now)) decode(decoder, true, keys);
}

std::optional<std::chrono::milliseconds> key_decoder_deadline(const KeyDecoder& decoder) {
    if (decoder.pending.empty()) return std::nullopt;
    return decoder.last_byte + ESC_DELAY;
}

void key_decoder_reset(KeyDecoder& decoder) { decoder.pending.clear(); }

}  // namespace veldaro
