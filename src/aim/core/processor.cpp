#include "aim/core/processor.hpp"

namespace veldaro::aim {

bool has_avx2_and_fma() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return has;
}

bool has_avx512f() {
    static const bool has = [] {
        __builtin_cpu_init();
        return has_avx2_and_fma() && __builtin_cpu_supports("avx512f");
    }();
    return has;
}

bool has_avx512bw() {
    static const bool has = [] {
        __builtin_cpu_init();
        return has_avx512f() && __builtin_cpu_supports("avx512bw");
    }();
    return has;
}

}  // namespace veldaro::aim
