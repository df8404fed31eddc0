// The OPTIONS section of veldaro-aim's manual page read back option by
// option, to hold it to the table of options it is made from.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_fixtures.hpp"

namespace veldaro::testing {

struct ManualOption {
    std::string group;      // the .SS heading above it
    std::string tag;        // the line after .TP, its hyphens plain
    std::string paragraph;  // the lines up to the next .TP, .SS or .SH, as written
    bool operator==(const ManualOption&) const = default;
};

inline std::string plain_hyphens(std::string text) {
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at))
        text.erase(at, 1);
    return text;
}

inline std::vector<ManualOption> manual_options(const std::filesystem::path& page) {
    std::vector<ManualOption> options;
    std::istringstream lines(read_file(page));
    bool inside = false;
    std::string group;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(".SH ")) inside = line == ".SH OPTIONS";
        if (!inside || line.starts_with(".SH ") || line.starts_with(".\\\"")) continue;
        if (line.starts_with(".SS ")) {
            group = line.substr(4);
        } else if (line == ".TP") {
            options.push_back({group, "", ""});
            std::getline(lines, options.back().tag);
            options.back().tag = plain_hyphens(options.back().tag);
        } else if (!options.empty()) {
            options.back().paragraph += (options.back().paragraph.empty() ? "" : "\n") + line;
        }
    }
    return options;
}

}  // namespace veldaro::testing
