#include "textio/parse_number.hpp"

#include <cmath>
#include <cstdint>

#include "textio/power_of_ten.hpp"

namespace veldaro {

namespace {

constexpr int MAX_MANTISSA_DIGITS = 18;
constexpr int MAX_EXPONENT_VALUE = 324;
constexpr int MAX_POWER = 306;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The value of c as a digit of `radix`, or -1.
int radix_digit(char c, int radix) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < radix ? value : -1;
}

ParsedNumber invalid_at(std::size_t stop) { return {0.0L, stop, false}; }

// N × 10^p, rounded once to 64 bits.
Extended scale(std::uint64_t n, int p) {
    const PowerOfTen power = power_of_ten(p < 0 ? -p : p);
    const Extended ten_power = std::scalbn(power.significand, power.exponent);
    const Extended mantissa = static_cast<Extended>(n);
    return p < 0 ? mantissa / ten_power : mantissa * ten_power;
}

ParsedNumber parse_radix(std::string_view text, std::size_t pos) {
    ++pos;  // the "&"
    int radix = 8;
    if (pos < text.size()) {
        const char letter = text[pos];
        if (letter == 'H' || letter == 'h') radix = 16;
        else if (letter == 'B' || letter == 'b') radix = 2;
        if (radix != 8 || letter == 'O' || letter == 'o' || letter == 'Q' || letter == 'q') ++pos;
    }
    std::uint32_t value = 0;
    bool any_digit = false;
    while (pos < text.size()) {
        const int digit = radix_digit(text[pos], radix);
        if (digit < 0) break;
        value = value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(digit);
        ++pos;
        if (value > 0xFFFFu) return invalid_at(pos);  // stops after the digit that overflowed
        any_digit = true;
    }
    if (!any_digit) return invalid_at(pos);
    return {static_cast<Extended>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value))), pos, true};
}

ParsedNumber parse_decimal(std::string_view text, std::size_t pos) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::uint64_t n = 0;
    int digits = 0;
    int after_point = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (is_digit(c)) {
            if (digits < MAX_MANTISSA_DIGITS) n = n * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            if (point) ++after_point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || digits > MAX_MANTISSA_DIGITS) return invalid_at(pos);

    int p = -after_point;
    if (pos < text.size() && is_exponent_letter(text[pos])) {
        std::size_t at = pos + 1;
        bool exponent_negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            exponent_negative = text[at] == '-';
            ++at;
        }
        // Stops on the letter, or on the sign when one followed it.
        if (at >= text.size() || !is_digit(text[at])) return invalid_at(at - 1);
        int exponent = 0;
        for (; at < text.size() && is_digit(text[at]); ++at) {
            exponent = exponent * 10 + (text[at] - '0');
            if (exponent > MAX_EXPONENT_VALUE) return invalid_at(at);
        }
        p += exponent_negative ? -exponent : exponent;
        if (p < -MAX_POWER || p > MAX_POWER) return invalid_at(at - 1);
        pos = at;
    }
    const Extended magnitude = scale(n, p);
    return {negative ? -magnitude : magnitude, pos, true};
}

}  // namespace

ParsedNumber parse_number_text(std::string_view text, std::size_t start) {
    if (start > text.size()) start = text.size();
    if (start < text.size() && text[start] == '&') return parse_radix(text, start);
    return parse_decimal(text, start);
}

}  // namespace veldaro
