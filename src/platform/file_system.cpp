#include "platform/file_system.hpp"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "platform/signals.hpp"
#include "platform/write_all.hpp"

namespace veldaro {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    }
    return true;
}

std::string join(const std::string& dir, std::string_view part) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
    return path;
}

// The entry of `dir` that `part` names: the exact name when it exists,
// otherwise the first (in byte order) whose name differs only in case.
std::optional<std::string> find_entry(const std::string& dir, std::string_view part) {
    struct stat st {};
    const std::string exact = join(dir, part);
    if (::fstatat(AT_FDCWD, exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return std::string(part);

    DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
    if (listing == nullptr) return std::nullopt;
    std::optional<std::string> match;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view candidate(entry->d_name);
        if (same_ignoring_case(candidate, part) && (!match || candidate < *match)) {
            match = std::string(candidate);
        }
    }
    ::closedir(listing);
    return match;
}

std::vector<std::string_view> split_path(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || is_separator(path[i])) {
            if (i > start) parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

[[noreturn]] void raise_errno(int error, Place place, bool directories_found = true) {
    raise_error(file_error_number(error, directories_found), place);
}

// Ends a wait for the other end of a FIFO with the break that was signalled.
[[noreturn]] void end_wait_with_break(int fd) {
    if (fd >= 0) ::close(fd);
    signals_take_break();
    throw BreakRequest{};
}

// A FIFO stays non-blocking once open: a read or write that would block
// waits in poll() instead (fs_read, fs_write), where a break ends the wait.
// A regular file never reports that it would block.

// A FIFO to read from: opened at once, then waited on until a writer has
// come (and written, or gone again) or a break signal arrives.
int open_fifo_for_reading(const std::string& path, Place place) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) raise_errno(errno, place);
    // The flag is looked at before every wait: a break that came before it
    // may have had its wake-up taken by another wait already.
    for (;;) {
        if (signals_break_pending()) end_wait_with_break(fd);
        if (signals_wait_input(fd, -1)) return fd;
    }
}

// A FIFO to write to cannot be opened before it has a reader, and there is
// no event to wait on for one: the open is tried again every tenth of a
// second, and a break signal ends the wait at once.
int open_fifo_for_writing(const std::string& path, Place place) {
    constexpr int RETRY_MS = 100;
    for (;;) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) return fd;
        if (errno != ENXIO && errno != EINTR) raise_errno(errno, place);
        if (signals_break_pending()) end_wait_with_break(-1);
        signals_wait_input(-1, RETRY_MS);
    }
}

bool is_fifo(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// An open for output that fails for want of room has not written anything:
// the file system has no free entry for the name, which is a refusal (75),
// not a full disk met while writing (61).
std::uint16_t create_error_number(int error, bool directories_found) {
    if (error == ENOSPC || error == EDQUOT) return ERR_ACCESS_DENIED;
    return file_error_number(error, directories_found);
}

int open_resolved(std::string_view name, int flags, Place place) {
    // The operating system takes names up to the first NUL: a name holding
    // one would silently open a different file.
    if (name.find('\0') != std::string_view::npos) raise_error(ERR_BAD_FILE_NAME, place);
    const HostPath host = resolve_dos_path(name);
    const bool output = (flags & O_ACCMODE) != O_RDONLY;
    // Opening a FIFO blocks until its other end is opened; these waits give
    // way to a break.
    if (is_fifo(host.path)) {
        return output ? open_fifo_for_writing(host.path, place) : open_fifo_for_reading(host.path, place);
    }
    int fd;
    do {
        fd = ::open(host.path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (output) raise_error(create_error_number(error, host.directories_found), place);
        raise_errno(error, place, host.directories_found);
    }
    return fd;
}

}  // namespace

void file_system_start() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

HostPath resolve_dos_path(std::string_view name) {
    if (name.size() >= 2 && name[0] >= 'A' && name[0] <= 'Z' && name[1] == ':') name.remove_prefix(2);

    HostPath host;
    const bool absolute = !name.empty() && is_separator(name.front());
    const bool ends_in_separator = !name.empty() && is_separator(name.back());
    const std::vector<std::string_view> parts = split_path(name);
    host.path = absolute ? "/" : "";

    bool missing = false;  // once a part is missing, nothing below it exists
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool is_directory = i + 1 < parts.size() || ends_in_separator;
        std::string part(parts[i]);
        if (!missing) {
            std::optional<std::string> found = find_entry(host.path, part);
            missing = !found;
            if (found) part = std::move(*found);
        }
        if (missing && is_directory) host.directories_found = false;
        host.path = join(host.path, part);
    }
    if (host.path.empty()) host.path = ".";
    else if (ends_in_separator && host.path.back() != '/') host.path += '/';
    return host;
}

std::uint16_t file_error_number(int error, bool directories_found) {
    switch (error) {
    case ENOENT: return directories_found ? ERR_FILE_NOT_FOUND : ERR_PATH_NOT_FOUND;
    case ENOTDIR: return ERR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE: return ERR_TOO_MANY_FILES;
    case ENOMEM: return ERR_OUT_OF_MEMORY;
    case EROFS: return ERR_WRITE_PROTECTED;
    case EIO: return ERR_DEVICE_IO;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return ERR_DISK_FULL;
    default: return ERR_INTERNAL;
    }
}

int fs_open_input(std::string_view name, Place place) {
    const int fd = open_resolved(name, O_RDONLY, place);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        raise_errno(error, place);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        raise_error(ERR_ACCESS_DENIED, place);
    }
    return fd;
}

int fs_create_output(std::string_view name, Place place) {
    return open_resolved(name, O_WRONLY | O_CREAT | O_TRUNC, place);
}

bool fs_same_file(std::string_view a, std::string_view b) {
    const std::string first_path = resolve_dos_path(a).path;
    const std::string second_path = resolve_dos_path(b).path;
    struct stat first {};
    struct stat second {};
    const bool first_exists = ::stat(first_path.c_str(), &first) == 0;
    const bool second_exists = ::stat(second_path.c_str(), &second) == 0;
    if (first_exists && second_exists) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    if (first_exists || second_exists) return false;
    std::error_code error;
    const auto first_full = std::filesystem::absolute(first_path, error).lexically_normal();
    const auto second_full = std::filesystem::absolute(second_path, error).lexically_normal();
    return !error && first_full == second_full;
}

int fs_open_serial(const char* device, Place place) {
    // Non-blocking so that a port without carrier does not hang the open.
    const int fd = ::open(device, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENXIO || error == ENODEV || error == EIO) {
            raise_error(ERR_DEVICE_UNAVAILABLE, place);
        }
        raise_errno(error, place);
    }
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        ::close(fd);
        raise_error(ERR_DEVICE_UNAVAILABLE, place);  // not a serial port
    }
    ::cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL;
    settings.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    const int flags = ::fcntl(fd, F_GETFL);
    if (::tcsetattr(fd, TCSANOW, &settings) != 0 || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        raise_errno(error, place);
    }
    return fd;
}

std::uint64_t fs_file_size(int fd, Place place) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0 && errno == ESPIPE) return FS_SIZE_UNKNOWN;
    if (end < 0 || ::lseek(fd, 0, SEEK_SET) < 0) raise_errno(errno, place);
    return static_cast<std::uint64_t>(end);
}

std::size_t fs_read(int fd, std::span<std::uint8_t> buffer, Place place) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        if (errno != EAGAIN) raise_errno(errno, place);
        // A FIFO whose writer has sent nothing more yet.
        if (signals_break_pending()) end_wait_with_break(-1);
        signals_wait_input(fd, -1);
    }
}

void fs_write(int fd, std::string_view bytes, Place place) {
    if (bytes.empty()) return;
    for (;;) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n >= 0) {
            if (static_cast<std::size_t>(n) < bytes.size()) raise_error(ERR_DISK_FULL, place);
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN) raise_errno(errno, place);
        // A FIFO whose reader has stopped reading: the piece (far below the
        // size a FIFO takes whole) waits until it fits, or for a break.
        if (signals_break_pending()) end_wait_with_break(-1);
        signals_wait_output(fd, -1);
    }
}

void fs_write_serial(int fd, std::string_view bytes, Place place) {
    if (!write_all(fd, bytes)) raise_errno(errno, place);
}

void fs_close(int fd, Place place) {
    // The descriptor is released even when close reports an error, so it is
    // never retried.
    if (::close(fd) != 0 && errno != EINTR) raise_errno(errno, place);
}

void fs_close_ignoring_errors(int fd) { ::close(fd); }

}  // namespace veldaro
