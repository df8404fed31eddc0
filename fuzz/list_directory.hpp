// For the targets that read the satellite list from its file: the input's
// bytes become SATELLIT.LST in a temporary directory of its own, which is
// the current directory only while one input runs, so that libFuzzer's own
// paths stay relative to where it was started.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "fuzz_check.hpp"

namespace veldaro::fuzzing {

inline std::filesystem::path list_directory;
inline std::filesystem::path start_directory;

// Once, from LLVMFuzzerInitialize; the directory goes at exit.
inline void make_list_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veldaro-fuzz-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr, "a temporary directory can be made");
    list_directory = pattern;
    start_directory = std::filesystem::current_path();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(list_directory, ignored);
    });
}

// Makes the list directory current and the input its SATELLIT.LST.
inline void enter_with_list(const std::uint8_t* data, std::size_t size) {
    std::filesystem::current_path(list_directory);
    const int fd = ::open("SATELLIT.LST", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(fd >= 0, "the list file can be written");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        require(n > 0, "the list file can be written");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

inline void leave_list_directory() { std::filesystem::current_path(start_directory); }

// One record of the list, its position compared bit for bit.
struct ListRecord {
    float position;
    std::string name;
    bool operator==(const ListRecord& o) const {
        return std::memcmp(&position, &o.position, sizeof position) == 0 && name == o.name;
    }
};

}  // namespace veldaro::fuzzing
