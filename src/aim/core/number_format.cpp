#include "aim/core/number_format.hpp"

#include "aim/core/fixed_digits.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace veldaro::aim {

namespace {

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

// The common case through put_fixed's integer digits, else to_chars'
// correctly rounded ones.
void append_fixed(std::string& out, double value, int decimals) {
    std::array<char, FIXED_DIGITS_STORE> text{};
    char* const begin = text.data();
    char* end = nullptr;
    switch (decimals) {
    case 0: end = put_fixed<0>(begin, value); break;
    case 1: end = put_fixed<1>(begin, value); break;
    case 2: end = put_fixed<2>(begin, value); break;
    case 3: end = put_fixed<3>(begin, value); break;
    case 4: end = put_fixed<4>(begin, value); break;
    case 5: end = put_fixed<5>(begin, value); break;
    case 6: end = put_fixed<6>(begin, value); break;
    default: break;
    }
    if (end) out.append(begin, static_cast<std::size_t>(end - begin));
    else append_correctly_rounded(out, value, decimals);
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
