// The csv's number text against the formatter it replaced, on many random
// values: the same bytes for every one, and the time each takes on values
// as a batch's csv has them.
// Usage: fixed_text_check [COUNT]   (default 100,000,000 of each kind)
// Prints: values_compared mismatches new_ns_per_value reference_ns_per_value
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "aim/input/number_format.hpp"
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
// range to 1.
void fill_csv(std::vector<Sample>& samples, std::mt19937_64& random) {
    std::uniform_real_distribution<double> position(-180, 180), angle(-90, 360), range(35786, 41700);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        switch (i % 8) {
        case 0: samples[i] = {position(random), 6}; break;
        case 1: samples[i] = {range(random), 1}; break;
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
        fill_csv(samples, random);
        new_ns += format_all(samples, new_text, veldaro::aim::append_fixed);
        old_ns += format_all(samples, old_text, reference_append_fixed);
        if (new_text != old_text) mismatches += count_mismatches(samples);
    }
    std::printf("%zu %zu %.2f %.2f\n", 2 * count, mismatches, new_ns / static_cast<double>(count),
                old_ns / static_cast<double>(count));
    return mismatches == 0 ? 0 : 1;
}
