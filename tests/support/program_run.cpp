#include "support/program_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace veldaro::testing {

namespace {

void close_pipe(const int ends[2]) {
    ::close(ends[0]);
    ::close(ends[1]);
}

[[noreturn]] void exec_child(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                             const std::filesystem::path& directory, const int in_fd, const int out_fd,
                             const int err_fd) {
    ::dup2(in_fd, STDIN_FILENO);
    ::dup2(out_fd, STDOUT_FILENO);
    ::dup2(err_fd, STDERR_FILENO);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    std::vector<std::string> words{binary.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(words[0].c_str(), argv.data());
    ::_exit(127);
}

// Feeds the input and reads both outputs until the child closes them.
void exchange(int in_fd, int out_fd, int err_fd, std::string_view input, ProgramRun& run) {
    pollfd fds[3] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}, {input.empty() ? -1 : in_fd, POLLOUT, 0}};
    if (input.empty()) ::close(in_fd);
    int open_outputs = 2;
    char buffer[65536];
    while (open_outputs > 0) {
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_outputs;
                continue;
            }
            (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
        }
        if (fds[2].fd >= 0 && fds[2].revents != 0) {
            const ssize_t n = ::write(fds[2].fd, input.data(), input.size());
            if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
            if ((n < 0 && errno != EINTR && errno != EAGAIN) || input.empty()) {
                ::close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    if (fds[2].fd >= 0) ::close(fds[2].fd);
}

}  // namespace

ProgramRun run_program(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory, std::string_view input) {
    ProgramRun run;
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (::pipe2(in_pipe, O_CLOEXEC) != 0) return run;
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
        close_pipe(in_pipe);
        return run;
    }
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
        close_pipe(in_pipe);
        close_pipe(out_pipe);
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) exec_child(binary, arguments, directory, in_pipe[0], out_pipe[1], err_pipe[1]);
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    if (pid < 0) {
        ::close(in_pipe[1]);
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        return run;
    }
    const sighandler_t previous = ::signal(SIGPIPE, SIG_IGN);
    ::fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
    exchange(in_pipe[1], out_pipe[0], err_pipe[0], input, run);
    ::signal(SIGPIPE, previous);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    return run;
}

}  // namespace veldaro::testing
