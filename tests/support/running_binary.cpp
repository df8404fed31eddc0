#include "support/running_binary.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace veldaro::testing {

namespace {

using Clock = std::chrono::steady_clock;

int left_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

RunningBinary::RunningBinary(const std::filesystem::path& binary, const std::filesystem::path& directory) {
    int in_pipe[2];
    int out_pipe[2];
    if (::pipe2(in_pipe, O_CLOEXEC) != 0) return;
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
        ::close(in_pipe[0]);
        ::close(in_pipe[1]);
        return;
    }
    const std::string path = binary.string();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in_pipe[0], STDIN_FILENO);
        ::dup2(out_pipe[1], STDOUT_FILENO);
        if (::chdir(directory.c_str()) != 0) ::_exit(126);
        char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
        ::execv(path.c_str(), argv);
        ::_exit(127);
    }
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    input_ = in_pipe[1];
    output_fd_ = out_pipe[0];
}

RunningBinary::~RunningBinary() {
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (input_ >= 0) ::close(input_);
    if (output_fd_ >= 0) ::close(output_fd_);
}

void RunningBinary::type(std::string_view bytes) const {
    const sighandler_t previous = ::signal(SIGPIPE, SIG_IGN);
    while (!bytes.empty()) {
        const ssize_t n = ::write(input_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    ::signal(SIGPIPE, previous);
}

void RunningBinary::send(int signal) const {
    if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
}

bool RunningBinary::read_until(std::string_view wanted, std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    char buffer[4096];
    while (output_.find(wanted) == std::string::npos) {
        pollfd p{output_fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, left_ms(end));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = ::read(output_fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

int RunningBinary::unread_output() const {
    int bytes = 0;
    if (::ioctl(output_fd_, FIONREAD, &bytes) != 0) return -1;
    return bytes;
}

bool RunningBinary::wait_until(const std::function<bool()>& ready, std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    while (!ready()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int RunningBinary::wait_exit(std::chrono::milliseconds deadline) {
    if (pid_ <= 0) return -1;
    int status = 0;
    const bool ended = wait_until(
        [&] {
            const pid_t got = ::waitpid(pid_, &status, WNOHANG);
            return got == pid_;
        },
        deadline);
    if (!ended) return -1;
    reaped_ = true;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace veldaro::testing
