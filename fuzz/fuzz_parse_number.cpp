// The number reader on arbitrary text, from the start and from a position
// the input's first byte picks. What is read must have the form of a number
// and be as long as that form allows; an invalid read is a positive zero; a
// decimal value with a power of ten within 10^18 is the correctly rounded
// value of its digits. A higher power is 2 to the power k log2 10 at 64 bits,
// whose rounded exponent (up to about 1017, so half a unit is 2^-55) puts the
// value up to a few hundred units of the last place off: within 2^-52 of it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "textio/parse_number.hpp"

namespace {

using veldaro::Extended;
using veldaro::ParsedNumber;
using veldaro::fuzzing::require;
using veldaro::fuzzing::same_bits;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

int digit_value(char c, int radix) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    return v < radix ? v : -1;
}

// "&", an optional radix letter, then digits of that radix up to stop.
void check_radix(std::string_view text, std::size_t start, const ParsedNumber& got) {
    std::size_t i = start + 1;
    int radix = 8;
    if (i < got.stop) {
        switch (text[i]) {
        case 'H': case 'h': radix = 16; ++i; break;
        case 'B': case 'b': radix = 2; ++i; break;
        case 'O': case 'o': case 'Q': case 'q': ++i; break;
        default: break;
        }
    }
    require(i < got.stop, "a valid radix number has at least one digit");
    std::uint32_t value = 0;
    for (; i < got.stop; ++i) {
        const int d = digit_value(text[i], radix);
        require(d >= 0, "a radix number holds only digits of its radix");
        value = value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(d);
        require(value <= 0xFFFF, "a valid radix number fits 16 bits");
    }
    require(got.stop == text.size() || digit_value(text[got.stop], radix) < 0,
            "a radix number takes every digit that follows");
    const auto expected = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    require(same_bits(got.value, static_cast<Extended>(expected)), "a radix number is its 16-bit value, signed");
}

// The decimal form: sign, mantissa with one point, optional exponent.
void check_decimal(std::string_view text, std::size_t start, const ParsedNumber& got) {
    const std::string_view read = text.substr(start, got.stop - start);
    std::size_t i = 0;
    const bool negative = i < read.size() && read[i] == '-';
    if (i < read.size() && is_sign(read[i])) ++i;
    int digits = 0;
    int after_point = 0;
    bool point = false;
    bool nonzero = false;
    for (; i < read.size() && (is_digit(read[i]) || (read[i] == '.' && !point)); ++i) {
        if (read[i] == '.') {
            point = true;
            continue;
        }
        ++digits;
        if (point) ++after_point;
        if (read[i] != '0') nonzero = true;
    }
    require(digits >= 1 && digits <= 18, "a valid decimal number has 1 to 18 mantissa digits");
    int exponent = 0;
    bool has_exponent = false;
    if (i < read.size()) {
        require(is_exponent_letter(read[i]), "only an exponent follows the mantissa");
        has_exponent = true;
        ++i;
        bool exponent_negative = false;
        if (i < read.size() && is_sign(read[i])) exponent_negative = read[i++] == '-';
        require(i < read.size(), "an exponent has digits");
        for (; i < read.size(); ++i) {
            require(is_digit(read[i]), "an exponent holds only digits");
            exponent = exponent * 10 + (read[i] - '0');
            require(exponent <= 324, "an exponent's running value stays at most 324");
        }
        if (exponent_negative) exponent = -exponent;
    }
    const int p = exponent - after_point;
    require(p >= -306 && p <= 306, "the power of ten lies within -306 to 306");

    // Nothing that could continue the number is left behind it.
    if (got.stop < text.size()) {
        const char next = text[got.stop];
        require(!is_digit(next), "a number takes every digit that follows");
        require(has_exponent || !is_exponent_letter(next), "a valid number is not followed by an exponent letter");
        require(has_exponent || point || next != '.', "a number takes its one point");
    }

    require(std::isfinite(got.value), "a number is finite");
    if (!nonzero) {
        require(got.value == 0 && std::signbit(got.value) == negative, "zero digits give a zero with the sign");
        return;
    }
    std::string literal(read);
    for (char& c : literal) {
        if (c == 'D' || c == 'd') c = 'E';
    }
    const Extended exact = std::strtold(literal.c_str(), nullptr);
    if (p >= -18 && p <= 18) {
        require(same_bits(got.value, exact), "a number scaled by an exact power is rounded once");
    } else {
        const Extended relative = std::fabs((got.value - exact) / exact);
        require(relative <= 0x1p-52L, "a number scaled by a computed power is within 2^-52 of its digits");
    }
}

// Where reading a decimal number stops when the text is not a valid one:
// after the sign and point when no digit came; after the mantissa when it
// has too many digits; on the exponent letter, or its sign, when no exponent
// digit follows; on the digit that takes the exponent past 324; on the last
// exponent digit when the power of ten is out of range. Nothing when the
// text is a valid number.
std::optional<std::size_t> invalid_decimal_stop(std::string_view text, std::size_t i) {
    if (i < text.size() && is_sign(text[i])) ++i;
    int digits = 0;
    int after_point = 0;
    bool point = false;
    for (; i < text.size() && (is_digit(text[i]) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
        } else {
            ++digits;
            if (point) ++after_point;
        }
    }
    if (digits == 0 || digits > 18) return i;
    if (i == text.size() || !is_exponent_letter(text[i])) return std::nullopt;
    std::size_t at = i + 1;
    bool negative = false;
    if (at < text.size() && is_sign(text[at])) negative = text[at++] == '-';
    if (at == text.size() || !is_digit(text[at])) return at - 1;
    int exponent = 0;
    for (; at < text.size() && is_digit(text[at]); ++at) {
        exponent = exponent * 10 + (text[at] - '0');
        if (exponent > 324) return at;
    }
    const int p = (negative ? -exponent : exponent) - after_point;
    if (p < -306 || p > 306) return at - 1;
    return std::nullopt;
}

void check_one(std::string_view text, std::size_t start) {
    const ParsedNumber got = veldaro::parse_number_text(text, start);
    require(got.stop >= start && got.stop <= text.size(), "reading stops between the start and the end");
    const bool radix = start < text.size() && text[start] == '&';
    if (!radix) {
        const std::optional<std::size_t> stop = invalid_decimal_stop(text, start);
        require(got.valid == !stop.has_value(), "a decimal number is valid exactly when its form is");
        require(!stop || got.stop == *stop, "an invalid decimal number stops where its form breaks");
    }
    if (!got.valid) {
        require(same_bits(got.value, 0.0L), "an invalid number reads as positive zero");
        return;
    }
    if (radix) check_radix(text, start, got);
    else check_decimal(text, start, got);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_one(text, 0);
    if (size > 0) check_one(text, data[0] % (size + 1));
    return 0;
}
