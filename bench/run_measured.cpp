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

namespace {

struct Options {
    const char* input = "/dev/null";
    const char* output = "/dev/null";
    const char* directory = nullptr;
    std::vector<std::string> environment;
    char** argv = nullptr;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            if (i + 1 >= argc) return false;
            options.argv = argv + i + 1;
            return true;
        }
        if (i + 1 >= argc) return false;
        if (std::strcmp(argv[i], "-i") == 0) options.input = argv[++i];
        else if (std::strcmp(argv[i], "-o") == 0) options.output = argv[++i];
        else if (std::strcmp(argv[i], "-d") == 0) options.directory = argv[++i];
        else if (std::strcmp(argv[i], "-e") == 0) options.environment.emplace_back(argv[++i]);
        else return false;
    }
    return false;
}

[[noreturn]] void exec_child(const Options& options) {
    const int in = ::open(options.input, O_RDONLY);
    const int out = ::open(options.output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::close(in);
    ::close(out);
    if (options.directory != nullptr && ::chdir(options.directory) != 0) ::_exit(126);
    for (const std::string& setting : options.environment) ::putenv(const_cast<char*>(setting.c_str()));
    ::execv(options.argv[0], options.argv);
    ::_exit(127);
}

long long nanoseconds(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + static_cast<long long>(t.tv_usec) * 1000LL;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: run_measured [-i IN] [-o OUT] [-d DIR] [-e N=V]... -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return 1;
    if (pid == 0) exec_child(options);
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
