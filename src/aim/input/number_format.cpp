#include "aim/input/number_format.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace veldaro::aim {

namespace {

constexpr std::array<double, 7> SCALE = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
// Below this the scaled product is off by less than 2.5e-7 of a unit, so a
// product further than TIE_MARGIN from a half rounds as the exact value does.
// It also keeps the rounded product within 32 bits, whose divisions are cheap.
constexpr double FAST_LIMIT = 2e9;
constexpr double TIE_MARGIN = 1e-6;

// "00" to "99": two digits per division instead of one.
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the two digits of a number below 100 at `at`.
void put_pair(char* at, std::uint32_t two_digits) {
    std::memcpy(at, &DIGIT_PAIRS[2 * static_cast<std::size_t>(two_digits)], 2);
}

// Takes the lowest `count` digits off n and writes them so that they end at
// `end`; returns where they begin.
char* put_low_digits(char* end, std::uint32_t& n, int count) {
    for (; count >= 2; count -= 2) {
        end -= 2;
        put_pair(end, n % 100);
        n /= 100;
    }
    if (count == 1) {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return end;
}

// Writes all the digits of n, at least one, so that they end at `end`.
char* put_number(char* end, std::uint32_t n) {
    while (n >= 100) {
        end -= 2;
        put_pair(end, n % 100);
        n /= 100;
    }
    if (n >= 10) {
        end -= 2;
        put_pair(end, n);
        return end;
    }
    *--end = static_cast<char>('0' + n);
    return end;
}

// The nearest integer in the current rounding mode, as nearbyint gives it,
// without a library call: adding 1.5 * 2^52 leaves no bits below the units.
double nearest_integer(double x) {
    constexpr double SHIFT = 0x1.8p52;
    const double shifted = x + SHIFT;
    return shifted - SHIFT;
}

void append_correctly_rounded(std::string& out, double value, int decimals) {
    std::array<char, 400> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::fixed, decimals);
    if (ec != std::errc{}) {
        out += "nan";
        return;
    }
    const char* begin = buffer.data();
    if (*begin == '-') {
        bool all_zero = true;
        for (const char* p = begin + 1; p != end; ++p) all_zero = all_zero && (*p == '0' || *p == '.');
        if (all_zero) ++begin;
    }
    out.append(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

// The common case in integer digits: to_chars' correctly rounded digits, at
// a fraction of its cost (a batch writes seven numbers per row). The text is
// built backwards in a small buffer and appended in one piece.
void append_fixed(std::string& out, double value, int decimals) {
    if (decimals >= 0 && decimals < static_cast<int>(SCALE.size())) {
        const auto d = static_cast<std::size_t>(decimals);
        const double scaled = value * SCALE[d];
        if (std::fabs(scaled) < FAST_LIMIT) {
            const double whole = nearest_integer(scaled);
            if (std::fabs(std::fabs(scaled - whole) - 0.5) > TIE_MARGIN) {
                auto n = static_cast<std::uint32_t>(std::fabs(whole));
                std::array<char, 16> text{};
                char* const end = text.data() + text.size();
                char* begin = end;
                if (decimals > 0) {
                    begin = put_low_digits(begin, n, decimals);
                    *--begin = '.';
                }
                begin = put_number(begin, n);
                if (whole < 0) *--begin = '-';
                out.append(begin, static_cast<std::size_t>(end - begin));
                return;
            }
        }
    }
    append_correctly_rounded(out, value, decimals);
}

std::string format_fixed(double value, int decimals) {
    std::string out;
    append_fixed(out, value, decimals);
    return out;
}

std::string format_shortest(double value) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

}  // namespace veldaro::aim
