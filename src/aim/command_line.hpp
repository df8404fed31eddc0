// The command line of veldaro-aim, parsed with CLI11 into plain options.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "aim/sky_options.hpp"

namespace veldaro::aim {

enum class OutputFormat { Table, Csv, Json };

struct Options {
    std::optional<std::string> site;   // --site
    std::optional<std::string> sites;  // --sites FILE or "-"
    std::string name;
    std::optional<std::string> height;
    std::optional<std::string> list;
    std::vector<std::string> sats;
    std::string declination = "auto";
    std::optional<std::string> date;
    double min_elevation = 10;
    bool visible_only = false;
    OutputFormat format = OutputFormat::Table;
    std::string model = "wgs84";
    unsigned jobs = 0;  // 0: all cores
    SkyOptions sky;
};

// What the command line asks for: a run, or a text to print and the status
// to exit with (--help, --version, or a usage error's message).
struct Finished {
    std::string text;
    int exit_status = 0;
};

std::variant<Options, Finished> parse_command_line(int argc, const char* const* argv);

}  // namespace veldaro::aim
