#include "aim/number_format.hpp"

#include <array>
#include <charconv>

namespace veldaro::aim {

void append_fixed(std::string& out, double value, int decimals) {
    std::array<char, 64> buffer{};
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

std::string format_fixed(double value, int decimals) {
    std::string out;
    append_fixed(out, value, decimals);
    return out;
}

}  // namespace veldaro::aim
