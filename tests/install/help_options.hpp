// The long options veldaro-aim lists in its own --help, the yardstick for
// every other place that names them (the manual page, the completion).
#pragma once

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/program_run.hpp"

namespace veldaro::testing {

// Each option line of the help begins with two blanks and the option's
// names, joined by commas ("  -h,--help", "  --site POSITION ...").
inline std::set<std::string> help_long_options() {
    const ProgramRun help = run_program(VELDARO_AIM_BINARY, {"--help"}, std::filesystem::temp_directory_path());
    std::set<std::string> options;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        std::istringstream words(line);
        std::string names;
        words >> names;
        std::istringstream parts(names);
        for (std::string name; std::getline(parts, name, ',');) {
            if (name.rfind("--", 0) == 0) options.insert(name);
        }
    }
    return options;
}

}  // namespace veldaro::testing
