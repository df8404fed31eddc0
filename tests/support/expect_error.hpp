// The error a call throws, handed back for the test to assert on, in place
// of a try block in every test. An exception of another type passes through
// to GoogleTest, which fails the test with it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace veldaro::testing {

// The Error the call throws, or nothing when it returns: for a test in which
// either may happen.
template <typename Error, typename Call>
std::optional<Error> caught(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

// The Error the call must throw. A call that returns fails the test at the
// caller's line and gives `none`, which the test's own checks then refuse.
// (The caller's file and line come from the compiler's builtins, as
// std::source_location is missing from clang 14 over libstdc++ 12.)
template <typename Error, typename Call>
Error error_thrown(Call&& call, Error none, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    std::optional<Error> e = caught<Error>(std::forward<Call>(call));
    if (e) return std::move(*e);
    ADD_FAILURE_AT(file, line) << "no error raised";
    return none;
}

// The message of the Error (a std::exception) the call must throw; "" when
// it returns, which fails the test at the caller's line.
template <typename Error, typename Call>
std::string message_thrown(Call&& call, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return error_thrown<Error>(std::forward<Call>(call), Error(""), file, line).what();
}

}  // namespace veldaro::testing
