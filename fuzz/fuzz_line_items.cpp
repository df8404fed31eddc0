// The keyboard item readers on an arbitrary typed line. The first byte picks
// the order of the first eight item calls (a set bit a number, a clear bit a
// text); the rest, without the three editing codes the line editor never
// stores (8, 13, 27) and cut to 255 characters, is the line. Items are then
// taken until the line is used up, and two more of each kind after that.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "textio/line_input.hpp"
#include "textio/parse_number.hpp"
#include "textio/run_state.hpp"

namespace {

using veldaro::Extended;
using veldaro::InputLine;
using veldaro::RunState;
using veldaro::fuzzing::one_of;
using veldaro::fuzzing::require;
using veldaro::fuzzing::same_bits;

// Line feed counts as a blank here and can occur, since the target drops only 8, 13 and 27.
bool is_blank(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n'; }

// Borrows the line's own characters, so the view is good only while that line lives.
std::string_view line_view(const InputLine& line) {
    return {reinterpret_cast<const char*>(line.chars.data()), line.length};
}

// Gives line.length when only blanks remain, so callers must compare before indexing with the
// result.
std::size_t skip_blanks(const InputLine& line, std::size_t i) {
    while (i < line.length && is_blank(line.chars[i])) ++i;
    return i;
}

// The store of a number item into a single-precision variable: only an
// overflow may fail it.
void check_store(RunState& run, Extended value) {
    const float stored = veldaro::store_single(value);
    try {
        veldaro::statement_end_check(run.arith, 60001);
        // Reached only when the check above did not throw; an overflow goes to the handler, which
        // swallows it so the remaining items still run.
        require(std::isfinite(stored), "a stored item is finite unless its store fails");
    } catch (const veldaro::RunError& error) {
        require(error.number == veldaro::ERR_OVERFLOW, "storing a number item can only overflow");
    }
}

void number_item(RunState& run) {
    const InputLine& line = run.input;
    const std::size_t before = line.position;
    const std::size_t item_start = skip_blanks(line, before);
    // The expected result is worked out before the call below, because that call moves
    // line.position.
    const veldaro::ParsedNumber parsed = veldaro::parse_number_text(line_view(line), item_start);
    const Extended value = veldaro::next_number_item(run);
    const std::size_t after = line.position;

    require(after >= before && after <= line.length, "a number item moves the position forward within the line");
    // Text that is no number must give positive zero; comparing bits would also catch a negative
    // zero.
    require(same_bits(value, parsed.valid ? parsed.value : 0.0L), "a number item is the number read where it starts");
    require(std::isfinite(value), "a number item is finite");
    require(after >= parsed.stop, "a number item moves past the number read");
    int commas = 0;
    // With "12 , 5" the number stops at 2 and the item must end at 5: blank, comma, blank. In
    // "12,,5" the second comma has to stay for the next item.
    for (std::size_t i = parsed.stop; i < after; ++i) {
        const std::uint8_t c = line.chars[i];
        require(is_blank(c) || (c == ',' && ++commas == 1), "only blanks and one comma follow a number item");
    }
    require(after == line.length || !is_blank(line.chars[after]), "the blanks after a number item are used up");
    if (before == line.length) require(same_bits(value, 0.0L), "at the end of the line a number item is 0");
    check_store(run, value);
}

void text_item(RunState& run) {
    const InputLine& line = run.input;
    const std::size_t before = line.position;
    const std::size_t item_start = skip_blanks(line, before);
    const std::string item = veldaro::next_text_item(run);
    const std::size_t after = line.position;

    require(after >= before && after <= line.length, "a text item moves the position forward within the line");
    require(item.size() <= veldaro::MAX_LINE_CHARS, "a text item holds at most 255 characters");
    // The loop that drains the line relies on this, because a number item may stay put, as on
    // "abc".
    require(before == line.length || after > before, "a text item always moves on before the end of the line");
    // Covers a line with only blanks left too, and keeps text[item_start] below within the line.
    if (item_start == line.length) {
        require(item.empty(), "at the end of the line a text item is empty");
        return;
    }
    const std::string_view text = line_view(line);
    if (text[item_start] == '"') {
        // Must hold before close is used: a match proves the item lies within the line, so close
        // is at most line.length. For "ab" in quotes at 0, close is 3.
        require(text.substr(item_start + 1, item.size()) == item, "a quoted item is what follows its quote");
        require(item.find('"') == std::string::npos, "a quoted item holds no quote");
        const std::size_t close = item_start + 1 + item.size();
        require(close == line.length || text[close] == '"', "a quoted item ends at a quote or the line's end");
        return;
    }
    require(text.substr(item_start, item.size()) == item, "an unquoted item is the text from its start");
    require(item.find(',') == std::string::npos, "an unquoted item holds no comma");
    const std::size_t end = item_start + item.size();
    // Blanks before the comma belong to the item: "ab ,c" gives "ab " with end 3 and after 4.
    require(end == line.length || text[end] == ',', "an unquoted item ends at a comma or the line's end");
    require(after == end + (end < line.length ? 1 : 0), "an unquoted item's comma is used up");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    RunState run;
    veldaro::arithmetic_reset(run.arith);
    InputLine& line = run.input;
    // Dropped bytes do not count towards the length limit.
    for (std::size_t i = 1; i < size && line.length < veldaro::MAX_LINE_CHARS; ++i) {
        if (one_of(data[i], {8, 13, 27})) continue;
        line.chars[line.length++] = data[i];
    }
    const std::uint8_t order = data[0];
    for (int call = 0; call < 8; ++call) {
        // The lowest bit decides the first call: order 5 makes calls 0 and 2 numbers and the other
        // six texts.
        if ((order >> call) & 1) number_item(run);
        else text_item(run);
    }
    // Every text item moves on, so this ends within 255 calls.
    for (int call = 0; line.position < line.length; ++call) {
        // Every second call is a text item, which advances at least one character, so 255
        // characters need at most 510 calls.
        require(call <= 2 * static_cast<int>(veldaro::MAX_LINE_CHARS), "the items of a line come to an end");
        if (call % 2 == 0) number_item(run);
        else text_item(run);
    }
    // The position now equals the length, so these calls exercise the end-of-line rules: zero,
    // empty text and no movement.
    for (int call = 0; call < 2; ++call) {
        number_item(run);
        text_item(run);
    }
    return 0;
}
