// The one way a fuzz target reports a broken rule: a message, then abort(),
// which libFuzzer records as a crash with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "textio/arithmetic.hpp"

namespace veldaro::fuzzing {

inline void require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
    std::abort();
}

inline bool one_of(unsigned number, std::initializer_list<unsigned> allowed) {
    for (unsigned a : allowed) {
        if (a == number) return true;
    }
    return false;
}

// Extended values compared bit for bit (the 80 bits that hold the value).
inline bool same_bits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace veldaro::fuzzing
