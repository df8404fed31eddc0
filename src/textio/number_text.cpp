#include "textio/number_text.hpp"

#include <cmath>
#include <cstdlib>

#include "textio/errors.hpp"
#include "textio/power_of_ten.hpp"

namespace veldaro {

namespace {

constexpr Extended TWO_POW_52 = 0x1p52L;
constexpr Extended TEN_POW_15 = POWERS_OF_TEN[15];
constexpr Extended TEN_POW_16 = POWERS_OF_TEN[16];

// The decimal digits of v, most significant first; returns how many.
int write_digits(std::uint64_t v, std::array<char, 17>& out) {
    char reversed[20];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = reversed[n - 1 - i];
    return n;
}

char* append(char* p, const char* from, int count) {
    for (int i = 0; i < count; ++i) *p++ = from[i];
    return p;
}

// "E", the exponent's sign and its magnitude in three digits (four beyond 999).
char* append_exponent(char* p, int exponent) {
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude > 999) *p++ = static_cast<char>('0' + magnitude / 1000);
    *p++ = static_cast<char>('0' + magnitude / 100 % 10);
    *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
    return p;
}

}  // namespace

DecimalDigits decimal_digits(Extended x, Place place) {
    if (!std::isfinite(x)) raise_error(ERR_OVERFLOW, place);
    DecimalDigits d{' ', {}, 0, 0};
    if (x == 0) {
        d.digits[0] = '0';
        d.count = 1;
        return d;
    }
    if (x < 0) d.sign = '-';
    const Extended a = std::fabs(x);
    if (a < TWO_POW_52) {
        const auto whole = static_cast<std::uint64_t>(a);
        if (static_cast<Extended>(whole) == a) {
            d.count = write_digits(whole, d.digits);
            return d;
        }
    }
    // a = s × 2^e with 1 <= s < 2; 10^-q brings a near 10^15. llrint rounds
    // in the unit's mode, which is always to nearest, ties to even.
    const int e = std::ilogb(a);
    d.q = static_cast<int>(std::llrint(static_cast<Extended>(e) * LOG10_2)) - 15;
    // One rounded product. A computed power's factor 2^i is applied apart from
    // its significand, so no power outside the extended range is ever formed.
    const PowerOfTen power = power_of_ten(-d.q);
    Extended y = power.exponent == 0
                     ? a * power.significand
                     : std::scalbn(std::scalbn(a, -e) * power.significand, e + power.exponent);
    if (y > TEN_POW_16) {
        y = y / 10;
        ++d.q;
    } else if (y < TEN_POW_15) {
        y = y * 10;
        --d.q;
    }
    d.count = write_digits(static_cast<std::uint64_t>(std::llrint(y)), d.digits);
    return d;
}

NumberText number_text(Extended x, Place place) {
    const DecimalDigits d = decimal_digits(x, place);
    const char* digits = d.digits.data();
    const int n = d.count;
    // Fraction digits lose their trailing zeros; at least one digit remains.
    int kept = n;
    while (kept > 1 && digits[kept - 1] == '0') --kept;

    NumberText out;
    char* const begin = out.chars.data();
    char* p = begin;
    *p++ = d.sign;
    if (d.q == 0) {
        p = append(p, digits, n);
    } else if (d.q < 0 && d.q >= -16) {
        const int before_point = n + d.q;
        if (before_point <= 0) {
            *p++ = '.';
            for (int i = before_point; i < 0; ++i) *p++ = '0';
            p = append(p, digits, kept);
        } else {
            p = append(p, digits, before_point);
            if (kept > before_point) {
                *p++ = '.';
                p = append(p, digits + before_point, kept - before_point);
            }
        }
    } else {
        *p++ = digits[0];
        if (kept > 1) {
            *p++ = '.';
            p = append(p, digits + 1, kept - 1);
        }
        p = append_exponent(p, n - 1 + d.q);
    }
    *p++ = ' ';
    out.length = static_cast<std::uint8_t>(p - begin);
    return out;
}

std::string number_string(Extended x, Place place) {
    const NumberText text = number_text(x, place);
    return std::string(text.chars.data(), text.length - 1u);
}

}  // namespace veldaro
