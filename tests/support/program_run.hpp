// Runs a command-line program with arguments as a child process: given
// standard input, its standard output and standard error kept apart, its
// exit status, in a given working directory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veldaro::testing {

struct ProgramRun {
    std::string out;
    std::string err;
    int exit_status = -1;  // -1 when the child did not exit by itself
};

ProgramRun run_program(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory, std::string_view input = {});

}  // namespace veldaro::testing
