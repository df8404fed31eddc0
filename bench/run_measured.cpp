// Runs one program and reports what it cost: wall time, processor time and
// the peak resident memory of that child alone (its rusage from wait4).
// Usage: run_measured [-i STDIN] [-o STDOUT] [-d DIR] [-e NAME=VALUE]... -- PROGRAM [ARGS...]
// Prints: wall_ns user_ns sys_ns maxrss_kib exit_status
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "child_command.hpp"

namespace {

[[noreturn]] void exec_child(const ChildCommand& command) {
    const auto file = [&](const char* flag) {
        const auto it = command.files.find(flag);
        return it == command.files.end() ? "/dev/null" : it->second;
    };
    const int in = ::open(file("-i"), O_RDONLY);
    const int out = ::open(file("-o"), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::close(in);
    ::close(out);
    exec_child_command(command);
}

long long nanoseconds(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + static_cast<long long>(t.tv_usec) * 1000LL;
}

}  // namespace

int main(int argc, char** argv) {
    ChildCommand command;
    if (!parse_child_command(argc, argv, {"-i", "-o"}, command)) {
        std::fprintf(stderr, "usage: run_measured [-i IN] [-o OUT] [-d DIR] [-e N=V]... -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return 1;
    if (pid == 0) exec_child(command);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return 1;
    const auto wall = std::chrono::steady_clock::now() - start;
    std::printf("%lld %lld %lld %ld %d\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count()),
                nanoseconds(usage.ru_utime), nanoseconds(usage.ru_stime), usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
