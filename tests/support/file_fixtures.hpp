// Helpers for tests over real files: a temporary directory that is the
// current directory while it lives, whole-file reads and writes, a child
// process for tests that change limits or identity, and the kernel's own
// count of this process's read and write calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veldaro::testing {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

void write_file(const std::filesystem::path& path, std::string_view bytes);
std::string read_file(const std::filesystem::path& path);

// Runs `body` in a forked child and returns the value it returns (0 to 255),
// or -1 when the child did not exit normally.
int run_in_child(const std::function<int()>& body);

// Read and write system calls made by this process so far, from
// /proc/self/io; nothing when the kernel does not count them. Taking a
// sample costs one read call, which `read_calls_since` leaves out.
struct CallCounts {
    std::uint64_t reads = 0;
    std::uint64_t writes = 0;
};
std::optional<CallCounts> call_counts();
// Read calls made since `before` was sampled, the samples' own excluded.
std::uint64_t read_calls_since(const CallCounts& before);
std::uint64_t write_calls_since(const CallCounts& before);

}  // namespace veldaro::testing
