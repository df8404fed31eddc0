#include "aim/core/text_buffer.hpp"

#include <algorithm>
#include <cstring>

namespace veldaro::aim {

void TextBuffer::append(std::string_view text) {
    char* at = room(end(), text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    finish(at + text.size());
}

// Doubling: the bytes are copied about once each however the buffer grows.
void TextBuffer::grow(std::size_t used, std::size_t bytes) {
    const std::size_t capacity = std::max({capacity_ * 2, used + bytes, std::size_t{4096}});
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (used > 0) std::memcpy(data.get(), data_.get(), used);
    data_ = std::move(data);
    capacity_ = capacity;
}

}  // namespace veldaro::aim
