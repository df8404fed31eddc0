// The command line shared by the bench runners: their own file options, then
// [-d DIR] [-e NAME=VALUE]... -- PROGRAM [ARGS...], and the last steps of
// starting that program in the child.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ChildCommand {
    std::map<std::string, const char*> files;  // by flag, e.g. "-o"
    const char* directory = nullptr;
    std::vector<std::string> environment;
    char** argv = nullptr;
};

// Takes the options up to "--"; false unless a program follows and every
// flag is known and has its value.
inline bool parse_child_command(int argc, char** argv, const std::vector<std::string_view>& file_flags,
                                ChildCommand& command) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--") {
            command.argv = argv + i + 1;
            return i + 1 < argc;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (flag == "-d") {
            command.directory = value;
        } else if (flag == "-e") {
            command.environment.emplace_back(value);
        } else if (std::find(file_flags.begin(), file_flags.end(), flag) != file_flags.end()) {
            command.files[std::string(flag)] = value;
        } else {
            return false;
        }
    }
    return false;
}

// In the child, once its descriptors are in place.
[[noreturn]] inline void exec_child_command(const ChildCommand& command) {
    if (command.directory != nullptr && ::chdir(command.directory) != 0) ::_exit(126);
    for (const std::string& setting : command.environment) ::putenv(const_cast<char*>(setting.c_str()));
    ::execv(command.argv[0], command.argv);
    ::_exit(127);
}
