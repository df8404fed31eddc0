#include "support/running_binary.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/write_all.hpp"
#include "support/child_output.hpp"

namespace veldaro::testing {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

char process_state(pid_t pid) {
    // Read with the system's calls: a process reaped between the open and
    // the read fails the read (ESRCH), which is an answer here, not an error.
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return '\0';
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return '\0';
    const std::string stat(buffer, static_cast<std::size_t>(n));
    // The command name in parentheses may hold blanks; the state follows it.
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '\0';
}

KillAtEnd::~KillAtEnd() {
    std::ifstream file(pid_file_);
    pid_t pid = 0;
    if (file >> pid && pid > 1) ::kill(pid, SIGKILL);
}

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
        ::setpgid(0, 0);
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
    write_all(input_, bytes);  // a program that ended early reads no more
    ::signal(SIGPIPE, previous);
}

void RunningBinary::send(int signal) const {
    if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
}

bool RunningBinary::read_until(std::string_view wanted, std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    while (output_.find(wanted) == std::string::npos) {
        if (read_available(output_fd_, output_, end) != ReadResult::Data) return false;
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
