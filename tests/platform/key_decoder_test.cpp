#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace veldaro {

static void PrintTo(const Key& key, std::ostream* os) {
    *os << "{" << int(key.ch) << ", " << int(key.code) << "}";
}

namespace {

using std::chrono::milliseconds;

struct Feed {
    std::string bytes;
    int at_ms = 0;
};

// Feeds the bytes at their times, then settles at `settle_ms` (if not -1).
std::vector<Key> decode(const std::vector<Feed>& feeds, int settle_ms = -1) {
    KeyDecoder decoder;
    std::deque<Key> keys;
    for (const Feed& f : feeds) key_decoder_feed(decoder, f.bytes, milliseconds(f.at_ms), keys);
    if (settle_ms >= 0) key_decoder_settle(decoder, milliseconds(settle_ms), keys);
    return {keys.begin(), keys.end()};
}

Key c(int ch) { return {static_cast<std::uint8_t>(ch), 0}; }
Key special(int code) { return {0, static_cast<std::uint8_t>(code)}; }

struct Row {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
};

void check_rows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decode({{row.bytes, 0}}), row.keys);
        // The same bytes one at a time, each within the Esc delay, decode alike.
        std::vector<Feed> split;
        for (std::size_t i = 0; i < row.bytes.size(); ++i) split.push_back({row.bytes.substr(i, 1), static_cast<int>(i)});
        EXPECT_EQ(decode(split), row.keys) << "fed byte by byte";
    }
}

TEST(KeyDecoder, SingleBytes) {
    using namespace std::string_literals;
    check_rows({
        {"printable", "aZ~ 0", {c('a'), c('Z'), c('~'), c(' '), c('0')}},
        {"Enter is CR", "\r", {c(13)}},
        {"Backspace as DEL", "\x7f", {c(8)}},
        {"Backspace as Ctrl+H", "\b", {c(8)}},
        {"line feed stays 10", "\n", {c(10)}},
        {"tab and Ctrl+L", "\t\x0c", {c(9), c(12)}},
        {"other controls are their codes", "\x01\x13\x11\x1c\x1a\x16", {c(1), c(19), c(17), c(28), c(26), c(22)}},
        {"Ctrl+Space is character 0, key code 3", "\0"s, {special(3)}},
    });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
    check_rows({
        {"Left CSI", "\x1b[D", {special(KEY_CODE_LEFT_ARROW)}},
        {"Left SS3 (application mode)", "\x1bOD", {special(75)}},
        {"Shift+Left is still Left", "\x1b[1;2D", {special(75)}},
        {"rxvt Shift+Left", "\x1b[d", {special(75)}},
        {"Ctrl+Left xterm", "\x1b[1;5D", {special(115)}},
        {"Ctrl+Left old xterm", "\x1b[5D", {special(115)}},
        {"Ctrl+Left rxvt", "\x1bOd", {special(115)}},
        {"Alt+Left xterm", "\x1b[1;3D", {special(155)}},
        {"Alt+Left rxvt", "\x1b\x1b[D", {special(155)}},
        {"Meta+Left counts as Alt", "\x1b[1;9D", {special(155)}},
        {"Up Down Right", "\x1b[A\x1bOB\x1b[C", {special(72), special(80), special(77)}},
        {"Home forms", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {special(71), special(71), special(71), special(71)}},
        {"End forms", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {special(79), special(79), special(79), special(79)}},
        {"keypad 5", "\x1b[E\x1b[G", {special(76), special(76)}},
        {"Insert Delete", "\x1b[2~\x1b[3~", {special(82), special(83)}},
        {"Ctrl+Delete", "\x1b[3;5~", {special(147)}},
        {"Page Up and Down", "\x1b[5~\x1b[6~", {special(73), special(81)}},
        {"rxvt Shift+PgUp, Ctrl+PgUp, Ctrl+Shift+Delete", "\x1b[5$\x1b[5^\x1b[3@",
         {special(73), special(132), special(147)}},
        {"Shift+Tab", "\x1b[Z", {special(15)}},
        {"a key then characters", "\x1b[Dab", {special(75), c('a'), c('b')}},
    });
}

TEST(KeyDecoder, FunctionKeys) {
    check_rows({
        {"F1 xterm, vt220, linux", "\x1bOP\x1b[11~\x1b[[A", {special(59), special(59), special(59)}},
        {"F2 to F4 xterm", "\x1bOQ\x1bOR\x1bOS", {special(60), special(61), special(62)}},
        {"Shift+F1 xterm", "\x1b[1;2P", {special(84)}},
        {"Ctrl+F1 old xterm", "\x1bO5P", {special(94)}},
        {"F5 xterm and linux", "\x1b[15~\x1b[[E", {special(63), special(63)}},
        {"F6 to F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {special(64), special(65), special(66), special(67), special(68)}},
        {"F11 F12", "\x1b[23~\x1b[24~", {special(133), special(134)}},
        {"Ctrl+F12", "\x1b[24;5~", {special(138)}},
        {"Alt+F4", "\x1b[1;3S", {special(107)}},
        {"rxvt Shift+F10 and Ctrl+F10", "\x1b[34~\x1b[21^", {special(93), special(103)}},
    });
}

TEST(KeyDecoder, AltKeysAndKeypad) {
    check_rows({
        {"Alt+letters", "\x1bx\x1b" "A\x1bq\x1bm", {special(45), special(30), special(16), special(50)}},
        {"Alt+digits and signs", "\x1b" "1\x1b" "0\x1b-\x1b=", {special(120), special(129), special(130), special(131)}},
        {"Alt+Backspace", "\x1b\x7f", {special(14)}},
        {"Alt+shifted digits are their digit keys", "\x1b!\x1b@\x1b(\x1b)",
         {special(120), special(121), special(128), special(129)}},
        {"Alt+shifted signs are their sign keys", "\x1b_\x1b+\x1b{\x1b}\x1b:\x1b\"\x1b~\x1b|",
         {special(130), special(131), special(26), special(27), special(39), special(40), special(41), special(43)}},
        {"Alt+shifted punctuation of the bottom row", "\x1b<\x1b>\x1b?",
         {special(51), special(52), special(53)}},
        {"Alt+Space is the blank", "\x1b ", {c(' ')}},
        {"keypad Enter", "\x1bOM", {c(13)}},
        {"application keypad characters", "\x1bOp\x1bOy\x1bOk\x1bOn", {c('0'), c('9'), c('+'), c('.')}},
    });
}

TEST(KeyDecoder, UnknownSequencesAreDropped) {
    check_rows({
        {"unknown number", "\x1b[99~x", {c('x')}},
        {"terminal answer with a private marker", "\x1b[?1;2cx", {c('x')}},
        {"bracketed paste marker", "\x1b[200~x", {c('x')}},
        {"a control byte breaks a sequence off", "\x1b[1\rx", {c(13), c('x')}},
        {"a sequence is broken off at 32 bytes", "\x1b[" + std::string(40, '1') + "D",
         {c('1'), c('1'), c('1'), c('1'), c('1'), c('1'), c('1'), c('1'), c('1'), c('1'), c('D')}},
        {"a sequence of 31 bytes still ends", "\x1b[" + std::string(28, '1') + "~x", {c('x')}},
    });
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
    check_rows({
        {"e acute", "\xc3\xa9", {c(130)}},
        {"degree", "\xc2\xb0", {c(248)}},
        {"smiley", "\xe2\x98\xba", {c(1)}},
        {"light shade", "\xe2\x96\x91", {c(176)}},
        {"no-break space", "\xc2\xa0", {c(255)}},
        {"euro sign is not in the set", "\xe2\x82\xac" "a", {c('a')}},
        {"CJK is not in the set", "\xe4\xb8\xad" "a", {c('a')}},
        {"four-byte character is not in the set", "\xf0\x9f\x98\x80" "a", {c('a')}},
        {"lone continuation byte", "\xa9" "a", {c('a')}},
        {"lead byte then ASCII", "\xc3" "A", {c('A')}},
        {"overlong slash", "\xc0\xaf" "a", {c('a')}},
        {"overlong three-byte", "\xe0\x80\xaf" "a", {c('a')}},
        {"surrogate", "\xed\xa0\x80" "a", {c('a')}},
        {"past U+10FFFF", "\xf4\x90\x80\x80" "a", {c('a')}},
        {"bytes that never lead", "\xff\xfe" "a", {c('a')}},
    });
}

TEST(KeyDecoder, LoneEscIsDecidedOnlyAfterTheDelay) {
    KeyDecoder decoder;
    std::deque<Key> keys;
    key_decoder_feed(decoder, "\x1b", milliseconds(1000), keys);
    EXPECT_TRUE(keys.empty());
    ASSERT_EQ(key_decoder_deadline(decoder), milliseconds(1000) + ESC_DELAY);
    key_decoder_settle(decoder, milliseconds(1000) + ESC_DELAY - milliseconds(1), keys);
    EXPECT_TRUE(keys.empty()) << "settled before the delay was over";
    key_decoder_settle(decoder, milliseconds(1000) + ESC_DELAY, keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.front(), c(27));
    EXPECT_EQ(key_decoder_deadline(decoder), std::nullopt);
}

TEST(KeyDecoder, TimingDecidesWhatAnEscBelongsTo) {
    const int late = static_cast<int>(ESC_DELAY.count());
    struct Case {
        const char* name;
        std::vector<Feed> feeds;
        int settle_ms;
        std::vector<Key> keys;
    };
    const std::vector<Case> cases = {
        {"sequence split across feeds", {{"\x1b", 0}, {"[", 10}, {"1;5", 20}, {"D", 30}}, -1, {special(115)}},
        {"sequence not finished yet", {{"\x1b[1;5", 0}}, -1, {}},
        {"Esc then a sequence later", {{"\x1b", 0}, {"\x1b[A", late}}, -1, {c(27), special(72)}},
        {"Esc then a letter later", {{"\x1b", 0}, {"a", late + 5}}, -1, {c(27), c('a')}},
        {"Esc and a letter together is Alt", {{"\x1b", 0}, {"a", 5}}, -1, {special(30)}},
        {"two lone Escs", {{"\x1b\x1b", 0}}, late, {c(27), c(27)}},
        {"Esc [ alone is Alt+[", {{"\x1b[", 0}}, late, {special(26)}},
        {"Esc O alone is Alt+O", {{"\x1bO", 0}}, late, {special(24)}},
        {"unfinished sequence is dropped", {{"\x1b[1;5", 0}, {"x", late}}, -1, {c('x')}},
        {"UTF-8 split across feeds", {{"\xe2", 0}, {"\x96", 10}, {"\x91", 20}}, -1, {c(176)}},
        {"unfinished UTF-8 is dropped", {{"\xe2\x96", 0}}, late, {}},
        {"unfinished UTF-8 then a key", {{"\xe2\x96", 0}, {"a", late}}, -1, {c('a')}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(decode(k.feeds, k.settle_ms), k.keys);
    }
}

// The answer to the start-up cursor query, arriving late over a slow link
// (after the query gave up waiting), is no key, wherever it falls among keys.
TEST(KeyDecoder, ALateCursorReportIsNoKey) {
    check_rows({
        {"alone", "\x1b[12;40R", {}},
        {"between typed characters", "ab\x1b[1;1Rc\r", {c('a'), c('b'), c('c'), c(13)}},
        {"largest screen positions", "\x1b[9999;9999Rx", {c('x')}},
        {"after a key sequence", "\x1b[D\x1b[25;80R", {special(75)}},
        {"unmodified F3 forms stay F3", "\x1b[R\x1bOR", {special(61), special(61)}},
    });
    // The same answer long after the query, split where the link split it.
    const int late = static_cast<int>(ESC_DELAY.count());
    EXPECT_EQ(decode({{"7", 0}, {"\x1b[3", 400}, {"3;1", 400 + late / 2}, {"0R8", 400 + late - 1}}),
              (std::vector<Key>{c('7'), c('8')}));
}

TEST(KeyDecoder, ResetDropsAHalfReadSequence) {
    KeyDecoder decoder;
    std::deque<Key> keys;
    key_decoder_feed(decoder, "\x1b[1;", milliseconds(0), keys);
    key_decoder_reset(decoder);
    key_decoder_feed(decoder, "5D", milliseconds(1), keys);
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), (std::vector<Key>{c('5'), c('D')}));
}

TEST(KeyDecoder, AnEndlessSequenceIsNotHeldBack) {
    // Parameter bytes arriving without a pause and without a final byte.
    KeyDecoder decoder;
    std::deque<Key> keys;
    key_decoder_feed(decoder, "\x1b[", milliseconds(0), keys);
    for (int ms = 0; ms < 40; ++ms) {
        key_decoder_feed(decoder, std::string(25, ';'), milliseconds(ms), keys);
        EXPECT_LT(decoder.pending.size(), 32u);
    }
    // The first 32 bytes are dropped; the rest are typed characters.
    EXPECT_EQ(keys.size(), 1002u - 32u);
    EXPECT_TRUE(decoder.pending.empty());
}

}  // namespace
}  // namespace veldaro
