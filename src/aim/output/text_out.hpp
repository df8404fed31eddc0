// A writer of rows through a bare pointer into a TextBuffer: the csv of a
// batch (a hundred bytes and nine numbers a row) stores its bytes with no
// length check or terminator each. Room is asked for once a row, as a
// bound of what the row stores, a number counting FIXED_DIGITS_STORE.
#pragma once

#include "aim/output/part.hpp"

#include <cstring>
#include <string>
#include <string_view>

#include "aim/core/fixed_digits.hpp"
#include "aim/core/text_buffer.hpp"

namespace veldaro::aim {

class TextOut {
public:
    explicit TextOut(TextBuffer& out) : out_(out) {}

    // Where to write first.
    char* start() { return out_.end(); }
    // The writing is at `at`; at least `bytes` may be written from the pointer returned.
    char* room(char* at, std::size_t bytes) {
        promised_ = bytes;
        return out_.room(at, bytes);
    }
    // A number with D decimals, as format_fixed writes it.
    template <int D>
    [[gnu::always_inline]] char* fixed(char* at, double value) {
        if (char* end = put_fixed<D>(at, value)) return end;
        return correctly_rounded(at, value, D);
    }
    // What a writer of strings appends, copied in; the room asked for stays.
    template <class Append>
    char* append(char* at, Append append_to) {
        scratch_.clear();
        append_to(scratch_);
        return put_keeping_room(at, scratch_);
    }
    // The writing ended at `at`: the bytes before it are the buffer's.
    void finish(char* at) { out_.finish(at); }

private:
    // The rare number put_fixed leaves to format_fixed.
    char* correctly_rounded(char* at, double value, int decimals);
    char* put_keeping_room(char* at, std::string_view text);

    TextBuffer& out_;
    std::size_t promised_ = 0;
    std::string scratch_;
};

// A text copied into every row (a site's fields, a satellite's), kept with
// PIECE_COPY bytes of room after its start: one up to that long goes in with
// one copy of a fixed size, inline, instead of a call sized each time.
inline constexpr std::size_t PIECE_COPY = 64;

class RowPiece {
public:
    RowPiece() = default;
    explicit RowPiece(std::string_view text) : size_(text.size()) {
        bytes_.reserve(text.size() + PIECE_COPY);
        bytes_.assign(text);
        bytes_.resize(text.size() + PIECE_COPY);
    }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {bytes_.data(), size_}; }
    // Stores up to size() + PIECE_COPY bytes at `at`; those after the text
    // are the next write's to cover.
    char* put(char* at) const {
        if (size_ <= PIECE_COPY) std::memcpy(at, bytes_.data(), PIECE_COPY);  // a size known here: inline
        else std::memcpy(at, bytes_.data(), size_);
        return at + size_;
    }

private:
    std::string bytes_;  // the text, then PIECE_COPY bytes
    std::size_t size_ = 0;
};

inline char* put_text(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

}  // namespace veldaro::aim
