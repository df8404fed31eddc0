#include "aim/input/number_format.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace veldaro::aim {

namespace {

constexpr std::array<double, 7> SCALE = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
// Below this the scaled product is off by less than 2.5e-7 of a unit, so a
// product further than TIE_MARGIN from a half rounds as the exact value does.
constexpr double FAST_LIMIT = 2e9;
constexpr double TIE_MARGIN = 1e-6;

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
// a fraction of its cost (a batch writes seven numbers per row).
void append_fixed(std::string& out, double value, int decimals) {
    if (decimals >= 0 && decimals < static_cast<int>(SCALE.size())) {
        const double scaled = value * SCALE[static_cast<std::size_t>(decimals)];
        if (std::fabs(scaled) < FAST_LIMIT) {
            const double whole = std::nearbyint(scaled);
            if (std::fabs(std::fabs(scaled - whole) - 0.5) > TIE_MARGIN) {
                long long n = static_cast<long long>(whole);
                if (n < 0) {
                    out += '-';
                    n = -n;
                }
                std::array<char, 24> digits{};
                int count = 0;
                do {
                    digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + n % 10);
                    n /= 10;
                } while (n != 0 || count <= decimals);
                for (int i = count - 1; i >= 0; --i) {
                    if (i == decimals - 1) out += '.';
                    out += digits[static_cast<std::size_t>(i)];
                }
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
