// The real tools the tests read the program's documents with (a browser,
// the PDF, image and GIS readers), found on PATH and run as child
// processes. A tool that is missing or fails throws std::runtime_error,
// which fails the test that needed it, with the tool's name and the Debian
// package that has it: the suite never skips a check for want of a tool.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.hpp"

namespace veldaro::testing {

// The tool's path on PATH; throws when it is not installed.
std::filesystem::path installed_tool(std::string_view name, std::string_view debian_package);

// Runs the installed tool with the arguments in `directory`.
ProgramRun run_tool(std::string_view name, std::string_view debian_package,
                    const std::vector<std::string>& arguments,
                    const std::filesystem::path& directory, std::string_view input = {});

// As run_tool, and throws, with its standard error, unless the tool exited
// with status 0.
ProgramRun run_tool_ok(std::string_view name, std::string_view debian_package,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory, std::string_view input = {});

}  // namespace veldaro::testing
