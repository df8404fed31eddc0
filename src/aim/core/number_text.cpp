#include "aim/core/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "aim/core/fixed_digits.hpp"

namespace veldaro::aim {

std::optional<double> read_number(std::string_view text, NumberForm form, double low, double high) {
    // A '+' says what no sign says; from_chars takes only '-'. "+-5" stays wrong.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto format = form == NumberForm::Fixed ? std::chars_format::fixed : std::chars_format::general;
    const auto [stop, ec] = std::from_chars(text.data(), end, value, format);
    if (text.empty() || ec != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    if (!(value >= low && value <= high)) return std::nullopt;
    return value;
}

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
