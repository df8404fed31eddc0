// A pseudo-terminal for tests: the test plays the terminal on the master
// side; the code under test uses the slave side as its terminal.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <termios.h>

namespace veldaro::testing {

class PseudoTerminal {
public:
    PseudoTerminal();  // 80 x 25
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int master() const { return master_; }
    int slave() const { return slave_; }
    // Types bytes as the terminal's keyboard.
    void type(std::string_view bytes) const;
    // Reads what the slave side wrote until `wanted` has appeared or the
    // deadline passes; returns everything read.
    std::string read_until(std::string_view wanted,
                           std::chrono::milliseconds deadline = std::chrono::seconds(5)) const;
    // Everything the slave side wrote that is ready now.
    std::string read_ready() const;
    // The terminal hangs up.
    void close_master();

private:
    // One read of what the slave side wrote, appended; false at its end.
    bool read_some(std::string& got) const;

    int master_ = -1;
    int slave_ = -1;
};

termios terminal_settings(int fd);
// Every field a terminal driver keeps, speeds included.
bool same_settings(const termios& a, const termios& b);

}  // namespace veldaro::testing
