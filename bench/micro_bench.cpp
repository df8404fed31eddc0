// Per-call costs of the number conversions and the look-angle computation,
// each beside the C library doing comparable work in the same run.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pointing/site.hpp"
#include "pointing/look_angles.hpp"
#include "textio/arithmetic.hpp"
#include "textio/number_text.hpp"
#include "textio/parse_number.hpp"

namespace {

using namespace veldaro;

// Single values from every binade the report meets, integral and not.
const std::vector<float>& sample_values() {
    static const std::vector<float> values = [] {
        std::vector<float> v;
        std::uint32_t state = 12345;
        for (int i = 0; i < 4096; ++i) {
            state = state * 1664525u + 1013904223u;
            const float scale = std::ldexp(1.0f, static_cast<int>(state % 40) - 20);
            v.push_back(static_cast<float>(state >> 8) / 16777216.0f * scale * ((state & 1) ? -1 : 1));
        }
        return v;
    }();
    return values;
}

const std::vector<std::string>& sample_texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        // Numbers as an item reader hands them over: blanks already skipped.
        for (float x : sample_values()) {
            std::string text = number_string(x, 60200);
            if (text[0] == ' ') text.erase(0, 1);
            t.push_back(text);
        }
        return t;
    }();
    return texts;
}

void BM_number_text(benchmark::State& state) {
    const auto& values = sample_values();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number_text(values[i++ & 4095], 60201));
    }
}
BENCHMARK(BM_number_text);

void BM_snprintf_16g(benchmark::State& state) {
    const auto& values = sample_values();
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.16g",
                                               static_cast<double>(values[i++ & 4095])));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_snprintf_16g);

void BM_parse_number_text(benchmark::State& state) {
    const auto& texts = sample_texts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse_number_text(texts[i++ & 4095], 0));
    }
}
BENCHMARK(BM_parse_number_text);

void BM_strtold(benchmark::State& state) {
    const auto& texts = sample_texts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(texts[i++ & 4095].c_str(), nullptr));
    }
}
BENCHMARK(BM_strtold);

Site example_site() {
    Site site;
    site.name = "HOME";
    site.latitude = {35, 5, 0};
    site.longitude = {106, 37, 0};
    site.latitude_rad = degrees_to_radians(dms_to_degrees(site.latitude));
    site.longitude_deg = dms_to_degrees(site.longitude);
    site.declination_deg = 10;
    return site;
}

void BM_compute_look_angles(benchmark::State& state) {
    const Site site = example_site();
    ArithmeticState arith;
    arithmetic_reset(arith);
    float position = -180.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute_look_angles(arith, site, position));
        position = position >= 180.0f ? -180.0f : position + 0.37f;
    }
}
BENCHMARK(BM_compute_look_angles);

// The same geometry in plain double precision with the C library's acos,
// atan and friends: what a straightforward modern program would do.
void BM_libm_look_angles(benchmark::State& state) {
    const double lat = 0.612319648, lon = 106.616669;
    double position = -180.0;
    for (auto _ : state) {
        const double d = (lon - position) * M_PI / 180.0;
        const double c = std::cos(lat) * std::cos(d);
        const double central = std::acos(c);
        const double elevation = std::atan((std::cos(central) - 0.1513) / std::sin(central));
        const double azimuth = std::acos(-std::tan(lat) / std::tan(central));
        benchmark::DoNotOptimize(elevation);
        benchmark::DoNotOptimize(azimuth);
        position = position >= 180.0 ? -180.0 : position + 0.37;
    }
}
BENCHMARK(BM_libm_look_angles);

}  // namespace
