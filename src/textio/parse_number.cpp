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

// A plus or minus sign at `pos`.
bool is_sign(std::string_view text, std::size_t pos) {
    return pos < text.size() && (text[pos] == '+' || text[pos] == '-');
}

struct Mantissa {
    std::uint64_t n = 0;  // the first MAX_MANTISSA_DIGITS digits
    int digits = 0;       // every digit, kept or not
    int after_point = 0;  // digits after the point
    std::size_t end = 0;
};

// Digits with at most one point among them.
Mantissa read_mantissa(std::string_view text, std::size_t pos) {
    Mantissa m;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (is_digit(c)) {
            if (m.digits < MAX_MANTISSA_DIGITS) m.n = m.n * 10 + static_cast<std::uint64_t>(c - '0');
            ++m.digits;
            if (point) ++m.after_point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    m.end = pos;
    return m;
}

// The exponent part from its letter at `pos`. When it is invalid, `end` is
// where the number stops.
struct Exponent {
    int value = 0;
    std::size_t end = 0;
    bool valid = true;
};

Exponent read_exponent(std::string_view text, std::size_t pos) {
    std::size_t at = pos + 1;
    const bool negative = is_sign(text, at) && text[at] == '-';
    if (is_sign(text, at)) ++at;
    // Stops on the letter, or on the sign when one followed it.
    if (at >= text.size() || !is_digit(text[at])) return {0, at - 1, false};
    int value = 0;
    for (; at < text.size() && is_digit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > MAX_EXPONENT_VALUE) return {0, at, false};
    }
    return {negative ? -value : value, at, true};
}

ParsedNumber parse_decimal(std::string_view text, std::size_t pos) {
    const bool negative = is_sign(text, pos) && text[pos] == '-';
    if (is_sign(text, pos)) ++pos;
    const Mantissa m = read_mantissa(text, pos);
    if (m.digits == 0 || m.digits > MAX_MANTISSA_DIGITS) return invalid_at(m.end);

    int p = -m.after_point;
    pos = m.end;
    if (pos < text.size() && is_exponent_letter(text[pos])) {
        const Exponent e = read_exponent(text, pos);
        if (!e.valid) return invalid_at(e.end);
        p += e.value;
        if (p < -MAX_POWER || p > MAX_POWER) return invalid_at(e.end - 1);
        pos = e.end;
    }
    const Extended magnitude = scale(m.n, p);
    return {negative ? -magnitude : magnitude, pos, true};
}

}  // namespace

ParsedNumber parse_number_text(std::string_view text, std::size_t start) {
    if (start > text.size()) start = text.size();
    if (start < text.size() && text[start] == '&') return parse_radix(text, start);
    return parse_decimal(text, start);
}

}  // namespace veldaro
