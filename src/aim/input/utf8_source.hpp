// The bytes of a sites file as UTF-8, whatever an office's spreadsheet
// exported: UTF-8 (with or without its byte-order mark) passes as it is,
// read straight into the caller's buffer and only checked; UTF-16 with a
// byte-order mark ("Unicode Text"), Windows-1252 and Latin-1 are turned
// into UTF-8 by glibc's iconv. Found from the file, or chosen: a file that
// is not UTF-8 is, in practice, Excel's plain "CSV" in Windows-1252, and is
// read as that from its first byte that is not UTF-8 on.
#pragma once

#include "aim/input/part.hpp"

#include <cstddef>
#include <string>

namespace veldaro::aim {

enum class TextEncoding { Found, Utf8, Windows1252, Latin1, Utf16 };

class Utf8Source {
public:
    // Reads `fd` (not closed here); `label` names it in messages.
    Utf8Source(int fd, std::string label, TextEncoding encoding);
    ~Utf8Source();
    Utf8Source(const Utf8Source&) = delete;
    Utf8Source& operator=(const Utf8Source&) = delete;

    // Up to `room` bytes of UTF-8 into `into`, whole characters only: 0 at
    // the end or when not even one character fits. A ParseError (the caller
    // says where) at a byte that is not UTF-8 when UTF-8 was chosen; a
    // DataError when the file cannot be read.
    std::size_t read(char* into, std::size_t room);
    bool at_end() const { return eof_ && held_at_ == held_.size(); }
    // True once, after the read that turned a file found not to be UTF-8 to Windows-1252.
    bool turned_to_windows_1252();

private:
    void start();
    void start_decoding(const char* from);
    void hold_more();
    std::size_t take_held(char* into, std::size_t room);
    std::size_t raw_read(char* into, std::size_t room);
    std::size_t read_utf8(char* into, std::size_t room);
    std::size_t read_decoded(char* into, std::size_t room);
    bool put_replacement(char*& out, std::size_t& out_left);

    int fd_;
    std::string label_;
    TextEncoding encoding_;
    bool started_ = false;
    bool eof_ = false;
    bool turned_ = false;
    void* converter_ = nullptr;  // the iconv_t, once decoding
    std::size_t unit_ = 1;       // the bytes of one code unit: 2 in UTF-16
    // Raw bytes read and not yet passed on, from held_at_: the start of a
    // character cut short, or what waits to be decoded.
    std::string held_;
    std::size_t held_at_ = 0;
};

}  // namespace veldaro::aim
