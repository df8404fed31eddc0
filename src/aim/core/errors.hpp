// The two errors every part of veldaro-aim reports with. DataError: bad
// data, a file that cannot be read or written, text in one that is wrong,
// or a computation the data makes fail; its message is complete as it
// stands (with the file and line where there is one) and the run ends with
// status 1. ParseError: what a reader of outside text found wrong, in
// words, without saying where the text came from; the caller adds that (an
// option's name, or a file and its line) and decides how the run ends.
#pragma once

#include "aim/core/part.hpp"

#include <stdexcept>
#include <string>

namespace veldaro::aim {

// A message's text, whole: what() ends at a NUL, so one a message quotes
// (a field of a file) is written as every message shows a control, \u0000.
inline std::string whole_message(std::string text) {
    for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at)) {
        text.replace(at, 1, "\\u0000");
    }
    return text;
}

struct DataError : std::runtime_error {
    explicit DataError(const std::string& message) : std::runtime_error(whole_message(message)) {}
};

struct ParseError : std::runtime_error {
    explicit ParseError(const std::string& message) : std::runtime_error(whole_message(message)) {}
};

}  // namespace veldaro::aim
