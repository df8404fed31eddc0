// The csv's number text against the formatter it replaced, on many random
// values: the same bytes for every one, written one at a time as the
// site's fields are and a column at a time as the rows' numbers are (the
// scaled integers, the short texts the widest code stores at once, the
// digits from the integers, the correctly rounded rest), and the time each
// takes on values as a batch's csv has them.
// Usage: fixed_text_check [COUNT]   (default 100,000,000 of each kind)
// Prints: values_compared mismatches new_ns_per_value reference_ns_per_value
// (each value compared alone and in its column)
#include <array>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "aim/core/fixed_digits.hpp"
#include "aim/core/fixed_rows.hpp"
#include "aim/core/number_text.hpp"
#include "fixed_text_reference.hpp"

namespace {

struct Sample {
    double value;
    int decimals;
};

constexpr std::size_t CHUNK = 1'000'000;

// Every kind of value at 0 to 6 decimals: angles, ranges, values near zero,
// some beyond the integer shortcut, and every fourth value exactly at a half
// of the last place, where the shortcut must step aside.
void fill_any(std::vector<Sample>& samples, std::mt19937_64& random) {
    std::uniform_real_distribution<double> angle(-400, 400), range(30000, 45000), small(-0.02, 0.02),
        large(-1e12, 1e12);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int decimals = static_cast<int>(random() % 7);
        double v = 0;
        switch (i % 8) {
        case 0: case 1: case 2: v = angle(random); break;
        case 3: v = range(random); break;
        case 4: v = small(random); break;
        case 5: v = large(random); break;
        default: v = angle(random); break;
        }
        if (i % 4 == 3) {
            const double scale = std::pow(10.0, decimals);
            v = (std::floor(v * scale) + 0.5) / scale;
        }
        samples[i] = {v, decimals};
    }
}

// The columns of a batch's csv: positions to 6 decimals, angles to 2, the
// range to 1, the delay to 3.
void fill_csv(std::vector<Sample>& samples, std::mt19937_64& random) {
    std::uniform_real_distribution<double> position(-180, 180), angle(-90, 360), range(35786, 41700),
        delay(119, 140);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        switch (i % 8) {
        case 0: samples[i] = {position(random), 6}; break;
        case 1: samples[i] = {range(random), 1}; break;
        case 2: samples[i] = {delay(random), 3}; break;
        default: samples[i] = {angle(random), 2}; break;
        }
    }
}

template <class Format>
double format_all(const std::vector<Sample>& samples, std::string& out, Format format) {
    out.clear();
    const auto start = std::chrono::steady_clock::now();
    for (const Sample& s : samples) {
        format(out, s.value, s.decimals);
        out += '\n';
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

std::size_t count_mismatches(const std::vector<Sample>& samples) {
    std::size_t mismatches = 0;
    std::string a, b;
    for (const Sample& s : samples) {
        a.clear();
        b.clear();
        veldaro::aim::append_fixed(a, s.value, s.decimals);
        reference_append_fixed(b, s.value, s.decimals);
        if (a == b) continue;
        if (++mismatches <= 10) std::fprintf(stderr, "%.17g to %d: %s, before %s\n", s.value, s.decimals, a.c_str(), b.c_str());
    }
    return mismatches;
}

// Value i of a column with D decimals as the csv's rows write it.
template <int D>
std::string column_text(const std::vector<double>& values, const std::vector<std::int32_t>& scaled,
                        const std::vector<std::uint64_t>& text, const std::vector<std::uint8_t>& length,
                        std::size_t i) {
    if (length[i] != 0) return std::string(reinterpret_cast<const char*>(&text[i]) + 1, length[i] - 1u);
    if (scaled[i] == veldaro::aim::SCALED_NONE) return veldaro::aim::format_fixed(values[i], D);
    std::array<char, veldaro::aim::FIXED_DIGITS_STORE> digits{};
    return {digits.data(), veldaro::aim::put_scaled<D>(digits.data(), scaled[i])};
}

std::string column_text(int decimals, const std::vector<double>& values, const std::vector<std::int32_t>& scaled,
                        const std::vector<std::uint64_t>& text, const std::vector<std::uint8_t>& length,
                        std::size_t i) {
    switch (decimals) {
    case 0: return column_text<0>(values, scaled, text, length, i);
    case 1: return column_text<1>(values, scaled, text, length, i);
    case 2: return column_text<2>(values, scaled, text, length, i);
    case 3: return column_text<3>(values, scaled, text, length, i);
    case 4: return column_text<4>(values, scaled, text, length, i);
    case 5: return column_text<5>(values, scaled, text, length, i);
    default: return column_text<6>(values, scaled, text, length, i);
    }
}

// The samples of each count of decimals as one column.
std::size_t count_column_mismatches(const std::vector<Sample>& samples) {
    std::size_t mismatches = 0;
    for (int decimals = 0; decimals <= 6; ++decimals) {
        std::vector<double> values;
        for (const Sample& s : samples) {
            if (s.decimals == decimals) values.push_back(s.value);
        }
        const std::size_t rounded_up = (values.size() + 7) / 8 * 8;
        std::vector<std::int32_t> scaled(rounded_up);
        std::vector<std::uint64_t> text(rounded_up);
        std::vector<std::uint8_t> length(rounded_up, 0);
        veldaro::aim::scaled_rows(values.data(), values.size(), decimals, scaled.data());
        veldaro::aim::short_fixed_rows(scaled.data(), values.size(), decimals, text.data(), length.data());
        std::string expected;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string written = column_text(decimals, values, scaled, text, length, i);
            expected.clear();
            reference_append_fixed(expected, values[i], decimals);
            if (written == expected) continue;
            if (++mismatches <= 10) {
                std::fprintf(stderr, "column: %.17g to %d: %s, before %s\n", values[i], decimals, written.c_str(),
                             expected.c_str());
            }
        }
    }
    return mismatches;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100'000'000;
    std::mt19937_64 random(20261222);
    std::vector<Sample> samples;
    std::string new_text, old_text;
    double new_ns = 0, old_ns = 0;
    std::size_t mismatches = 0;
    for (std::size_t done = 0; done < count; done += samples.size()) {
        samples.resize(std::min(CHUNK, count - done));
        fill_any(samples, random);
        mismatches += count_mismatches(samples);
        mismatches += count_column_mismatches(samples);
        fill_csv(samples, random);
        mismatches += count_column_mismatches(samples);
        new_ns += format_all(samples, new_text, veldaro::aim::append_fixed);
        old_ns += format_all(samples, old_text, reference_append_fixed);
        if (new_text != old_text) mismatches += count_mismatches(samples);
    }
    std::printf("%zu %zu %.2f %.2f\n", 2 * count, mismatches, new_ns / static_cast<double>(count),
                old_ns / static_cast<double>(count));
    return mismatches == 0 ? 0 : 1;
}
