// Runs the real program binary as a child process: its answers written to
// a pipe on standard input, its standard output read from another pipe,
// in a given working directory and with given extra environment settings.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldaro::testing {

struct BinaryRun {
    std::string output;  // everything written to standard output
    int exit_status = -1;  // -1 when the child did not exit by itself
    bool finished = false;  // false when the deadline passed first
};

struct BinaryOptions {
    // Adds to (or replaces in) the test's own environment.
    std::vector<std::pair<std::string, std::string>> environment{};
    // Closes the reading end of standard output at once, as a reader that
    // went away does.
    bool close_output = false;
    // A limit on the size of the files the program writes, in bytes (none
    // when 0). The program starts with the default action for the signal
    // that the limit raises, whatever this test process does with it.
    std::uint64_t file_size_limit = 0;
    // Descriptors (of 0, 1 and 2) the program starts with closed.
    std::vector<int> closed_descriptors{};
    std::chrono::milliseconds deadline = std::chrono::seconds(20);
    // Once standard output holds this text, the child is sent `signal`
    // (once): a break from outside at a known point of the run.
    std::string signal_when_shown = {};
    int signal = 0;
};

BinaryRun run_binary(const std::filesystem::path& binary, const std::filesystem::path& directory,
                     std::string_view input, const BinaryOptions& options = {});

}  // namespace veldaro::testing
