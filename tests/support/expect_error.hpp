// The error a call throws, handed back for the test to assert on, in place
// of a try block in every test. An exception of another type passes through
// to GoogleTest, which fails the test with it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <source_location>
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
template <typename Error, typename Call>
Error error_thrown(Call&& call, Error none, std::source_location where = std::source_location::current()) {
    std::optional<Error> e = caught<Error>(std::forward<Call>(call));
    if (e) return std::move(*e);
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no error raised";
    return none;
}

// The message of the Error (a std::exception) the call must throw; "" when
// it returns, which fails the test at the caller's line.
template <typename Error, typename Call>
std::string message_thrown(Call&& call, std::source_location where = std::source_location::current()) {
    return error_thrown<Error>(std::forward<Call>(call), Error(""), where).what();
}

}  // namespace veldaro::testing
