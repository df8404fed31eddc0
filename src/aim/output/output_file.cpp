#include "aim/output/output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "aim/geometry/data_error.hpp"
#include "aim/output/stop_signals.hpp"
#include "platform/write_all.hpp"

namespace veldaro::aim {

namespace {

[[noreturn]] void cannot_write(const std::string& path, int reason) {
    throw DataError(path + ": cannot write: " + std::strerror(reason));
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A device, a FIFO or a socket is somebody else's: written, never replaced.
void write_in_place(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) cannot_write(path, errno);
    const bool written = write_all(fd, text);
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) cannot_write(path, !written ? saved : errno);
}

// `target` is where the file goes (a link's end); `shown` names it in messages.
// With `replace` false a file of the name already there stays: false then.
bool replace_through_temporary(const std::string& target, mode_t mode, std::string_view text,
                               const std::string& shown, bool replace = true) {
    std::string temporary = target + ".XXXXXX";
    int fd = -1;
    {
        const StopsHeld held;
        fd = ::mkstemp(temporary.data());
        if (fd < 0) cannot_write(shown, errno);
        if (!set_temporary_file(temporary)) {
            ::close(fd);
            ::unlink(temporary.c_str());
            cannot_write(shown, ENAMETOOLONG);
        }
    }
    const bool written = write_all(fd, text) && ::fchmod(fd, mode) == 0;
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    const StopsHeld held;
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    const bool renamed =
        written && closed && ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), flags) == 0;
    const int reason = !written ? saved : errno;
    if (!renamed) ::unlink(temporary.c_str());
    clear_temporary_file();
    if (!renamed && reason == EEXIST && !replace) return false;
    if (!renamed) cannot_write(shown, reason);
    return true;
}

// The file a symbolic link names, the chain followed to its end (which
// need not exist yet: a link may name the file it is to hold).
std::string link_end(const std::string& path) {
    constexpr int MOST_LINKS = 40;  // Linux's own limit
    std::filesystem::path end = path;
    for (int i = 0; i < MOST_LINKS; ++i) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(end, ec))) return end.string();
        const std::filesystem::path next = std::filesystem::read_symlink(end, ec);
        if (ec) cannot_write(path, ec.value());
        end = next.is_absolute() ? next : end.parent_path() / next;
    }
    cannot_write(path, ELOOP);
}

}  // namespace

void write_output(int fd, std::string_view text) {
    const WholeWrite whole;
    if (!write_all(fd, text)) throw DataError(std::string("cannot write the output: ") + std::strerror(errno));
}

void write_file_whole(const std::string& path, std::string_view text) {
    if (path == "-") return write_output(STDOUT_FILENO, text);
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT) cannot_write(path, errno);
        replace_through_temporary(path, new_file_mode(), text, path);
        return;
    }
    const std::string target = S_ISLNK(link.st_mode) ? link_end(path) : path;
    struct stat file {};
    if (::stat(target.c_str(), &file) != 0) {
        if (errno != ENOENT) cannot_write(path, errno);
        replace_through_temporary(target, new_file_mode(), text, path);
        return;
    }
    if (S_ISDIR(file.st_mode)) cannot_write(path, EISDIR);
    if (!S_ISREG(file.st_mode)) return write_in_place(target, text);
    replace_through_temporary(target, file.st_mode & 07777, text, path);
}

bool write_new_file_whole(const std::string& path, std::string_view text) {
    return replace_through_temporary(path, new_file_mode(), text, path, false);
}

}  // namespace veldaro::aim
