// The real program binary as a child process that a test talks to while it
// runs: answers written to a pipe on standard input when the test chooses,
// standard output on another pipe that the test reads, or leaves unread as a
// reader that stopped reading does, and signals sent from outside. The child
// has a process group of its own, so it is never in an orphaned group (whose
// stop signals the kernel drops) whatever session the tests run in.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <sys/types.h>

namespace veldaro::testing {

// The state letter of /proc/PID/stat (T when stopped); 0 once the process
// is gone.
char process_state(pid_t pid);

// Kills, when it goes, the process whose id a command wrote to `pid_file`
// (a print command runs in a session of its own and outlives the program
// that started it), whatever the case's outcome.
class KillAtEnd {
public:
    explicit KillAtEnd(std::filesystem::path pid_file) : pid_file_(std::move(pid_file)) {}
    ~KillAtEnd();
    KillAtEnd(const KillAtEnd&) = delete;
    KillAtEnd& operator=(const KillAtEnd&) = delete;

private:
    std::filesystem::path pid_file_;
};

class RunningBinary {
public:
    RunningBinary(const std::filesystem::path& binary, const std::filesystem::path& directory);
    // Kills the child if it still runs.
    ~RunningBinary();
    RunningBinary(const RunningBinary&) = delete;
    RunningBinary& operator=(const RunningBinary&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void type(std::string_view bytes) const;
    void send(int signal) const;

    // Reads output until `wanted` has appeared or the deadline passes.
    bool read_until(std::string_view wanted, std::chrono::milliseconds deadline = std::chrono::seconds(10));
    const std::string& output() const { return output_; }
    // Bytes written to standard output that nobody has read yet.
    int unread_output() const;

    // Waits for `ready` (checked every few milliseconds) up to the deadline.
    static bool wait_until(const std::function<bool()>& ready,
                           std::chrono::milliseconds deadline = std::chrono::seconds(10));
    // Waits for the child to end; its exit status, 128 + signal for a child
    // killed by a signal, or -1 when the deadline passed first.
    int wait_exit(std::chrono::milliseconds deadline = std::chrono::seconds(10));

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_fd_ = -1;
    bool reaped_ = false;
    std::string output_;
};

}  // namespace veldaro::testing
