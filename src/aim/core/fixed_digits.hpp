// Fixed decimals straight into a caller's buffer, for the text of a batch's
// every row: the digits of the scaled value as an integer, three at a time
// from a table, written forwards. Only where that integer is sure to be the correctly
// rounded one: |value| x 10^D below 2e9 and not within 1e-6 of a half
// (there the scaled product, off by under 2.5e-7 of a unit, could round the
// other way). Elsewhere nothing is written and null is returned, and the
// caller takes format_fixed's correctly rounded path.
#pragma once

#include "aim/core/part.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace veldaro::aim {

// The most a put_fixed writes: a sign, ten digits and the point.
inline constexpr std::size_t FIXED_DIGITS_MAX = 12;
// The most it stores from where it writes: the text, then a few bytes that
// the next write overwrites (digits are stored four bytes at a time).
inline constexpr std::size_t FIXED_DIGITS_STORE = 16;

namespace fixed_digits {

inline constexpr std::array<std::uint32_t, 10> POWERS = {1,          10,          100,          1'000,      10'000,
                                                          100'000,    1'000'000,   10'000'000,  100'000'000, 1'000'000'000};
inline constexpr double FAST_LIMIT = 2e9;
inline constexpr double TIE_MARGIN = 1e-6;

// "00" to "99".
inline constexpr std::array<char, 200> PAIRS = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

inline char* put_pair(char* at, std::uint32_t below_100) {
    std::memcpy(at, &PAIRS[2 * static_cast<std::size_t>(below_100)], 2);
    return at + 2;
}

// "000" to "999" four bytes each: the three digits, then how many are left
// without the leading zeros (at least one). Four bytes more at the end, so
// that four may be read from any digit. 4 kB: a table of every two-decimal
// angle's text measured slower, for the cache it took.
inline constexpr std::array<char, 4 * 1000 + 4> TRIPLES = [] {
    std::array<char, 4 * 1000 + 4> triples{};
    for (std::size_t i = 0; i < 1000; ++i) {
        triples[4 * i] = static_cast<char>('0' + i / 100);
        triples[4 * i + 1] = static_cast<char>('0' + i / 10 % 10);
        triples[4 * i + 2] = static_cast<char>('0' + i % 10);
        triples[4 * i + 3] = static_cast<char>(i >= 100 ? 3 : i >= 10 ? 2 : 1);
    }
    return triples;
}();

// n below 1000, without leading zeros; stores four bytes.
inline char* put_triple(char* at, std::uint32_t below_1000) {
    const char* const entry = &TRIPLES[4 * static_cast<std::size_t>(below_1000)];
    const int digits = static_cast<unsigned char>(entry[3]);
    std::memcpy(at, entry + 3 - digits, 4);
    return at + digits;
}

// n below 1000 as three digits; stores four bytes.
inline char* put_triple_padded(char* at, std::uint32_t below_1000) {
    std::memcpy(at, &TRIPLES[4 * static_cast<std::size_t>(below_1000)], 4);
    return at + 3;
}

// Exactly `count` digits of n (below 10^count), leading zeros kept.
inline char* put_padded(char* at, std::uint32_t n, int count) {
    if (count == 3) return put_triple_padded(at, n);
    if (count % 2 == 1) {
        const std::uint32_t top = count == 1 ? n : n / POWERS[static_cast<std::size_t>(count - 1)];
        *at++ = static_cast<char>('0' + top);
        n -= top * POWERS[static_cast<std::size_t>(count - 1)];
        --count;
    }
    for (; count > 0; count -= 2) {
        const std::uint32_t high = POWERS[static_cast<std::size_t>(count - 2)];
        const std::uint32_t two = n / high;
        at = put_pair(at, two);
        n -= two * high;
    }
    return at;
}

// How many digits n has, at least one: a guess from its bits (1233 / 4096
// is log10(2) to four places), then one comparison.
// (n | 1 has the digits of n, 0 then counting one.)
inline int digit_count(std::uint32_t n) {
    const std::uint32_t odd = n | 1;
    const auto guess = static_cast<std::size_t>((std::bit_width(odd) * 1233) >> 12);
    return static_cast<int>(guess) + (odd >= POWERS[guess] ? 1 : 0);
}

// Every digit of n, at least one. Up to six digits (every angle's and
// range's whole part) three at a time from the table; more written from the
// last, two at a time, by divisions by constants, which compile to
// multiplications.
inline char* put_all(char* at, std::uint32_t n) {
    if (n < 1000) return put_triple(at, n);
    if (n < 1'000'000) return put_triple_padded(put_triple(at, n / 1000), n % 1000);
    char* const end = at + digit_count(n);
    char* p = end;
    while (n >= 100) {
        p -= 2;
        put_pair(p, n % 100);
        n /= 100;
    }
    if (n >= 10) put_pair(p - 2, n);
    else p[-1] = static_cast<char>('0' + n);
    return end;
}

// The nearest integer in the current rounding mode, as nearbyint gives it,
// without a library call: adding 1.5 * 2^52 leaves no bits below the units.
inline constexpr double SHIFT = 0x1.8p52;

inline double nearest_integer(double x) {
    const double shifted = x + SHIFT;
    return shifted - SHIFT;
}

}  // namespace fixed_digits

// What scaled() gives where the correctly rounded path must write the value.
inline constexpr std::int32_t SCALED_NONE = INT32_MIN;

// value x `power` (10 to the decimals) rounded to an integer, where that
// integer is sure to be the correctly rounded one; else SCALED_NONE.
inline std::int32_t scaled(double value, double power) {
    using namespace fixed_digits;
    const double product = value * power;
    if (!(std::fabs(product) < FAST_LIMIT)) return SCALED_NONE;
    const double whole = nearest_integer(product);
    if (!(std::fabs(std::fabs(product - whole) - 0.5) > TIE_MARGIN)) return SCALED_NONE;
    return static_cast<std::int32_t>(whole);  // -0 is 0: no minus sign
}

// A value scaled by 10^D (not SCALED_NONE) with D decimals at `at` (at most
// FIXED_DIGITS_MAX bytes, FIXED_DIGITS_STORE stored); the end of the text.
template <int D>
[[gnu::always_inline]] inline char* put_scaled(char* at, std::int32_t scaled_value) {
    static_assert(D >= 0 && D <= 6);
    using namespace fixed_digits;
    auto n = static_cast<std::uint32_t>(scaled_value);
    if (scaled_value < 0) {
        *at++ = '-';
        n = 0U - n;
    }
    at = put_all(at, n / POWERS[D]);
    if constexpr (D > 0) {
        *at++ = '.';
        at = put_padded(at, n % POWERS[D], D);
    }
    return at;
}

// `value` with D decimals at `at` (at most FIXED_DIGITS_MAX bytes,
// FIXED_DIGITS_STORE stored), a value
// that rounds to zero without a minus sign; the end of the text, or null
// when this value needs the correctly rounded path.
template <int D>
[[gnu::always_inline]] inline char* put_fixed(char* at, double value) {
    const std::int32_t n = scaled(value, static_cast<double>(fixed_digits::POWERS[D]));
    return n == SCALED_NONE ? nullptr : put_scaled<D>(at, n);
}

}  // namespace veldaro::aim
