// Bytes gathered for one write, grown without the zero-filling of a
// string's resize: a batch's writers ask for room a row at a time and store
// through a bare pointer, so only what is written is ever touched.
#pragma once

#include "aim/core/part.hpp"

#include <cstddef>
#include <memory>
#include <string_view>

namespace veldaro::aim {

class TextBuffer {
public:
    std::string_view view() const { return {data_.get(), size_}; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }  // the room stays for the next use
    void append(std::string_view text);

    // Where the next byte goes.
    char* end() { return data_.get() + size_; }
    // The writing has come to `at` (from end(), not yet finished): at least
    // `bytes` may be written from the pointer returned, the same place in
    // the buffer, moved if it grew.
    char* room(const char* at, std::size_t bytes) {
        const auto used = static_cast<std::size_t>(at - data_.get());
        if (capacity_ - used < bytes) grow(used, bytes);
        return data_.get() + used;
    }
    // The bytes up to `at` are the buffer's.
    void finish(const char* at) { size_ = static_cast<std::size_t>(at - data_.get()); }

private:
    void grow(std::size_t used, std::size_t bytes);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace veldaro::aim
