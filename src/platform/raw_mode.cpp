#include "platform/raw_mode.hpp"

#include <algorithm>
#include <array>
#include <poll.h>
#include <unistd.h>

namespace veldaro {

termios raw_mode_settings(const termios& found) {
    termios raw = found;
    // No flow control (Ctrl+S, Ctrl+Q) and no translation of CR and NL, so
    // Enter arrives as 13 and Ctrl+J as 10; all eight bits pass.
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    // No echo and no line editing; IEXTEN off also ends Ctrl+V and Ctrl+O.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    // The interrupt key (as the user set it) stays the break key; quit and
    // suspend become plain characters.
    raw.c_lflag |= ISIG;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VLNEXT] = _POSIX_VDISABLE;
    // A read returns as soon as one byte is there.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

void raw_mode_enable(RawMode& raw, int fd) {
    if (raw.active) return;
    if (raw.fd < 0) {
        if (::tcgetattr(fd, &raw.saved) != 0) return;
        raw.fd = fd;
    }
    const termios settings = raw_mode_settings(raw.saved);
    // TCSANOW keeps keys typed before the start: they count as typed at the first prompt.
    if (::tcsetattr(raw.fd, TCSANOW, &settings) == 0) raw.active = true;
}

void raw_mode_retake(RawMode& raw) {
    if (raw.fd < 0) return;
    const termios settings = raw_mode_settings(raw.saved);
    if (::tcsetattr(raw.fd, TCSANOW, &settings) == 0) raw.active = true;
}

std::string raw_mode_take_typed_ahead(const RawMode& raw) {
    std::string bytes;
    if (!raw.active) return bytes;
    std::array<char, 256> chunk;
    for (pollfd p{raw.fd, POLLIN, 0}; ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;) {
        const ssize_t n = ::read(raw.fd, chunk.data(), chunk.size());
        if (n <= 0) break;
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
    if ((raw.saved.c_iflag & ICRNL) != 0) std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    return bytes;
}

bool terminal_in_foreground(int fd) {
    const pid_t foreground = ::tcgetpgrp(fd);
    return foreground < 0 || foreground == ::getpgrp();
}

void raw_mode_leave(RawMode& raw) { raw.active = false; }

void raw_mode_restore(RawMode& raw) {
    if (!raw.active) return;
    ::tcsetattr(raw.fd, TCSANOW, &raw.saved);
    raw.active = false;
}

}  // namespace veldaro
