#include "support/binary_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/write_all.hpp"
#include "support/child_output.hpp"

namespace veldaro::testing {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void exec_child(const std::filesystem::path& binary,
                             const std::filesystem::path& directory, int in_fd, int out_fd,
                             const BinaryOptions& options) {
    ::dup2(in_fd, STDIN_FILENO);
    ::dup2(out_fd, STDOUT_FILENO);
    for (int fd : options.closed_descriptors) ::close(fd);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : options.environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (options.file_size_limit > 0) {
        const rlimit limit{options.file_size_limit, options.file_size_limit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
        ::signal(SIGXFSZ, SIG_DFL);
    }
    const std::string path = binary.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execv(path.c_str(), argv);
    ::_exit(127);
}

// Reads the child's output until it closes it or the deadline passes,
// sending the child the options' signal once their text has been shown.
bool read_until_closed(int fd, std::string& output, Clock::time_point deadline, pid_t pid,
                       const BinaryOptions& options) {
    bool signalled = options.signal_when_shown.empty();
    for (;;) {
        const ReadResult got = read_available(fd, output, deadline);
        if (got != ReadResult::Data) return got == ReadResult::Closed;
        if (!signalled && output.find(options.signal_when_shown) != std::string::npos) {
            ::kill(pid, options.signal);
            signalled = true;
        }
    }
}

// Waits for the child to exit, up to the deadline; true when it did.
bool wait_exit(pid_t pid, Clock::time_point deadline) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return false;
    bool exited = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        exited = ready > 0;
        break;
    }
    ::close(fd);
    return exited;
}

}  // namespace

BinaryRun run_binary(const std::filesystem::path& binary, const std::filesystem::path& directory,
                     std::string_view input, const BinaryOptions& options) {
    BinaryRun run;
    int in_pipe[2];
    int out_pipe[2];
    if (::pipe2(in_pipe, O_CLOEXEC) != 0) return run;
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
        ::close(in_pipe[0]);
        ::close(in_pipe[1]);
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) exec_child(binary, directory, in_pipe[0], out_pipe[1], options);
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    // With no reader left, the program's first write to its output fails.
    if (options.close_output) ::close(out_pipe[0]);
    if (pid < 0) {
        ::close(in_pipe[1]);
        if (!options.close_output) ::close(out_pipe[0]);
        return run;
    }
    // The answers are far smaller than a pipe's buffer: write them all, then
    // close, so the program sees the end of its input after the last one.
    const sighandler_t previous = ::signal(SIGPIPE, SIG_IGN);
    write_all(in_pipe[1], input);  // a program that ended early reads no more
    ::close(in_pipe[1]);
    ::signal(SIGPIPE, previous);
    const auto deadline = Clock::now() + options.deadline;
    if (options.close_output) {
        run.finished = wait_exit(pid, deadline);
    } else {
        run.finished = read_until_closed(out_pipe[0], run.output, deadline, pid, options) && wait_exit(pid, deadline);
        ::close(out_pipe[0]);
    }
    if (!run.finished) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    return run;
}

}  // namespace veldaro::testing
