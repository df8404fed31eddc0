// Runs a program on an 80 x 25 pseudo-terminal and plays the terminal: it
// answers the cursor-position query (the cursor in the top-left corner),
// then types the keys, and keeps every byte the program sends to the
// terminal until the program has ended.
// Usage: pty_screen -k KEYS -o OUTPUT [-d DIR] [-e NAME=VALUE]... -- PROGRAM [ARGS...]
// KEYS is a file of the bytes to type (Enter is a carriage return). Prints
// the number of bytes the terminal received.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "child_command.hpp"

namespace {

constexpr std::string_view CURSOR_QUERY = "\x1b[6n";
constexpr std::string_view CURSOR_REPORT = "\x1b[1;1R";
constexpr auto DEADLINE = std::chrono::seconds(60);

[[noreturn]] void exec_child(const ChildCommand& command, int slave) {
    ::setsid();
    if (::ioctl(slave, TIOCSCTTY, 0) != 0) ::_exit(126);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
    if (slave > 2) ::close(slave);
    exec_child_command(command);
}

bool type(int master, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master, bytes.data(), bytes.size());
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ChildCommand command;
    if (!parse_child_command(argc, argv, {"-k", "-o"}, command) || command.files.size() != 2) {
        std::fprintf(stderr, "usage: pty_screen -k KEYS -o OUTPUT [-d DIR] [-e N=V]... -- PROGRAM [ARGS...]\n");
        return 2;
    }
    std::ifstream keys_file(command.files["-k"], std::ios::binary);
    const std::string keys{std::istreambuf_iterator<char>(keys_file), std::istreambuf_iterator<char>()};

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) return 1;
    const pid_t pid = ::fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        ::close(master);
        exec_child(command, slave);
    }
    ::close(slave);

    const auto end = std::chrono::steady_clock::now() + DEADLINE;
    std::string received;
    bool answered = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{master, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
            std::fprintf(stderr, "pty_screen: the program did not end in time\n");
            ::kill(pid, SIGKILL);
            break;
        }
        char buffer[65536];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // every slave descriptor is closed: the program has ended
        received.append(buffer, static_cast<std::size_t>(n));
        if (!answered && received.find(CURSOR_QUERY) != std::string::npos) {
            answered = true;
            // The answer first: keys typed before it would be taken for a slow reply.
            if (!type(master, CURSOR_REPORT) || !type(master, keys)) break;
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    std::ofstream(command.files["-o"], std::ios::binary) << received;
    std::printf("%zu\n", received.size());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
