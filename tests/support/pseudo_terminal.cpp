#include "support/pseudo_terminal.hpp"

#include <array>
#include <cstring>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace veldaro::testing {

PseudoTerminal::PseudoTerminal() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
}

PseudoTerminal::~PseudoTerminal() {
    close_master();
    ::close(slave_);
}

void PseudoTerminal::type(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n <= 0) throw std::runtime_error("writing to the pseudo-terminal failed");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string PseudoTerminal::read_until(std::string_view wanted, std::chrono::milliseconds deadline) const {
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::string got;
    while (got.find(wanted) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        if (!read_some(got)) break;
    }
    return got;
}

std::string PseudoTerminal::read_ready() const {
    std::string got;
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0 && read_some(got)) {
    }
    return got;
}

bool PseudoTerminal::read_some(std::string& got) const {
    std::array<char, 4096> buf;
    const ssize_t n = ::read(master_, buf.data(), buf.size());
    if (n <= 0) return false;
    got.append(buf.data(), static_cast<std::size_t>(n));
    return true;
}

void PseudoTerminal::close_master() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

termios terminal_settings(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) throw std::runtime_error("tcgetattr failed");
    return t;
}

bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace veldaro::testing
