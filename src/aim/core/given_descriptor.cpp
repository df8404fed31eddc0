#include "aim/core/given_descriptor.hpp"

#include <charconv>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace veldaro::aim {

namespace {

// N of "/dev/fd/N" or "/proc/self/fd/N", and the three names of /dev.
std::optional<int> descriptor_by_name(std::string_view path) {
    if (path == "-" || path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    if (path == "/dev/stdin") return STDIN_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(folder)) continue;
        const std::string_view digits = path.substr(folder.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
        if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return fd;
    }
    return std::nullopt;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::optional<int> given_descriptor(const std::string& path) {
    if (const std::optional<int> fd = descriptor_by_name(path)) {
        if (*fd == STDOUT_FILENO && path == "-") return fd;
        return ::fcntl(*fd, F_GETFD) != -1 ? fd : std::nullopt;
    }
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return std::nullopt;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && same_file(opened, file)) return fd;
    }
    return std::nullopt;
}

}  // namespace veldaro::aim
