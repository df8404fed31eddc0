// Whole runs of the real veldaro-aim binary for its tests, and the pieces
// they take its output apart with.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.hpp"

namespace veldaro::aim::testing {

inline const std::filesystem::path SOURCE = VELDARO_SOURCE_DIR;
inline const std::string SHIPPED_LIST = (SOURCE / "data" / "SATELLIT.LST").string();

inline veldaro::testing::ProgramRun aim(const std::vector<std::string>& arguments,
                                        const std::filesystem::path& directory = "/", std::string_view input = {}) {
    return veldaro::testing::run_program(VELDARO_AIM_BINARY, arguments, directory, input);
}

// The arguments with more after them.
inline std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// `count` sites numbered from `first` on, over latitudes 70 S to 70 N, every
// longitude and heights 0 to 2 km, as name,latitude,longitude,height_m lines.
inline std::string spread_sites(int first, int count) {
    std::string text;
    for (int i = first; i < first + count; ++i) {
        text += "S" + std::to_string(i) + "," + std::to_string(-70 + (i * 7919) % 140) + "." +
                std::to_string(i % 10) + "," + std::to_string(-180 + (i * 104729) % 360) + "," +
                std::to_string(i % 2000) + "\n";
    }
    return text;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace veldaro::aim::testing
