#include "support/real_tool.hpp"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace veldaro::testing {

std::filesystem::path installed_tool(std::string_view name, std::string_view debian_package) {
    const char* path = std::getenv("PATH");
    const std::string_view directories = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= directories.size();) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        const std::filesystem::path candidate =
            std::filesystem::path(directories.substr(start, end - start)) / std::string(name);
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    throw std::runtime_error(std::string(name) + " is not installed (Debian package " +
                             std::string(debian_package) + ")");
}

ProgramRun run_tool(std::string_view name, std::string_view debian_package,
                    const std::vector<std::string>& arguments,
                    const std::filesystem::path& directory, std::string_view input) {
    return run_program(installed_tool(name, debian_package), arguments, directory, input);
}

ProgramRun run_tool_ok(std::string_view name, std::string_view debian_package,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory, std::string_view input) {
    ProgramRun run = run_tool(name, debian_package, arguments, directory, input);
    if (run.exit_status != 0) {
        throw std::runtime_error(std::string(name) + " exited with status " +
                                 std::to_string(run.exit_status) + ": " + run.err);
    }
    return run;
}

}  // namespace veldaro::testing
