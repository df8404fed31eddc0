// Walks every single-precision bit pattern and checks, for each finite value,
// that its string form has the program's number shape and reads back through
// the number reader and the single store to the same bits (negative zero
// reads back as zero). Uses every core; prints the count checked and the
// first failures.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "textio/arithmetic.hpp"
#include "textio/number_text.hpp"
#include "textio/parse_number.hpp"

namespace {

using namespace veldaro;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The shape of a string form: a sign position, then either an integer, a
// fixed-point number with a trimmed fraction, or the exponent form with a
// trimmed mantissa and a three-digit exponent; at most 17 significant digits.
bool has_number_shape(std::string_view s) {
    if (s.size() < 2 || (s[0] != ' ' && s[0] != '-')) return false;
    std::string_view body = s.substr(1);
    std::string_view exponent;
    if (const auto e = body.find('E'); e != std::string_view::npos) {
        exponent = body.substr(e + 1);
        body = body.substr(0, e);
        if (exponent.size() != 4 || (exponent[0] != '+' && exponent[0] != '-')) return false;
        for (char c : exponent.substr(1)) if (!is_digit(c)) return false;
        // The mantissa of the exponent form has one digit before its point.
        if (body.empty() || !is_digit(body[0]) || body[0] == '0') return false;
        if (body.size() > 1 && body[1] != '.') return false;
    }
    const auto point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    if (whole.size() > 1 && whole[0] == '0') return false;  // no leading zeros
    if (whole == "0" && point != std::string_view::npos) return false;  // ".5", not "0.5"
    std::size_t digits = 0;
    for (char c : whole) { if (!is_digit(c)) return false; ++digits; }
    if (point != std::string_view::npos) {
        const std::string_view fraction = body.substr(point + 1);
        if (fraction.empty() || fraction.back() == '0') return false;  // trimmed
        for (char c : fraction) { if (!is_digit(c)) return false; ++digits; }
    }
    if (digits == 0) return false;
    // Leading zeros after the point of a fraction are not significant.
    return digits <= 17 + (whole.empty() ? 16u : 0u);
}

struct Tally {
    std::atomic<std::uint64_t> checked{0};
    std::atomic<std::uint64_t> failures{0};
    std::mutex print;
};

void report_failure(Tally& tally, std::uint32_t bits, const std::string& text, const char* why) {
    if (tally.failures.fetch_add(1) < 20) {
        std::lock_guard lock(tally.print);
        std::printf("FAIL 0x%08X \"%s\": %s\n", bits, text.c_str(), why);
    }
}

// Returns whether the pattern is a finite value, and so was checked.
bool check_pattern(Tally& tally, std::uint32_t bits) {
    const float x = std::bit_cast<float>(bits);
    if (!std::isfinite(x)) return false;
    const std::string text = number_string(x, 60100);
    if (!has_number_shape(text)) report_failure(tally, bits, text, "shape");
    // The reader starts at the first character of the number, as the item
    // readers do after skipping blanks: past the sign position's blank.
    const std::size_t start = text[0] == ' ' ? 1 : 0;
    const ParsedNumber parsed = parse_number_text(text, start);
    const std::uint32_t back = std::bit_cast<std::uint32_t>(store_single(parsed.value));
    const std::uint32_t expected = (bits == 0x80000000u) ? 0u : bits;
    if (!parsed.valid || parsed.stop != text.size() || back != expected) {
        report_failure(tally, bits, text, "read back");
    }
    return true;
}

void walk(Tally& tally, std::uint64_t begin, std::uint64_t end) {
    ArithmeticState arith;
    arithmetic_reset(arith);
    std::uint64_t local = 0;
    for (std::uint64_t b = begin; b < end; ++b) {
        if (check_pattern(tally, static_cast<std::uint32_t>(b)) && ++local == (1u << 20)) {
            tally.checked += local;
            local = 0;
        }
    }
    tally.checked += local;
}

}  // namespace

int main() {
    Tally tally;
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    // Small slices handed out in turn keep every core busy to the end.
    constexpr std::uint64_t SLICE = 1u << 22;
    constexpr std::uint64_t TOTAL = std::uint64_t{1} << 32;
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back([&] {
            for (;;) {
                const std::uint64_t begin = next.fetch_add(SLICE);
                if (begin >= TOTAL) break;
                walk(tally, begin, std::min(begin + SLICE, TOTAL));
            }
        });
    }
    for (auto& t : threads) t.join();
    std::printf("finite values checked: %llu of %llu patterns, failures: %llu (on %u threads)\n",
                static_cast<unsigned long long>(tally.checked.load()),
                static_cast<unsigned long long>(TOTAL),
                static_cast<unsigned long long>(tally.failures.load()), workers);
    return tally.failures.load() == 0 ? 0 : 1;
}
