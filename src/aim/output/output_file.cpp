#include "aim/output/output_file.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "aim/core/errors.hpp"
#include "aim/core/given_descriptor.hpp"
#include "aim/output/stop_signals.hpp"
#include "platform/write_all.hpp"

namespace veldaro::aim {

namespace {

[[noreturn]] void cannot_write(const std::string& path, int reason) {
    throw DataError(path + ": cannot write: " + std::strerror(reason));
}

// The rule of the kernel's protected_symlinks, kept whether or not the
// system turns it on: a symbolic link in a sticky folder that anyone may
// write (as the system's temporary folder is) is followed only when its
// owner is the folder's owner or the one following it. Anyone can plant a
// link there; followed by another user, it would have that user replace a
// file of the planter's choosing.
constexpr int MOST_LINKS = 40;  // Linux's own limit of a chain

// Whether the kernel's rule lets this user follow the link `link`, found
// at `path` (lstat's answer).
bool may_follow(const std::filesystem::path& path, const struct stat& link) {
    const std::filesystem::path parent = path.parent_path();
    struct stat folder {};
    if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) return true;  // the open says why
    const bool sticky_and_open = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !sticky_and_open || link.st_uid == folder.st_uid || link.st_uid == ::geteuid();
}

// Nothing when every link at the end of `path` (a chain, link by link)
// may be followed under that rule; else a DataError "PATH: cannot write:
// Permission denied" with the link that is refused and why.
void check_link_allowed(const std::string& path) {
    std::filesystem::path at = path;
    for (int i = 0; i < MOST_LINKS; ++i) {
        struct stat link {};
        if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return;
        if (!may_follow(at, link)) {
            throw DataError(path + ": cannot write: Permission denied: " + at.string() +
                            " is another user's symbolic link in a sticky folder anyone may write; it is not followed "
                            "(as the kernel's protected_symlinks refuses); remove it or name its file");
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The descriptor closed on every way out.
class Opened {
public:
    explicit Opened(int fd) : fd_(fd) {}
    ~Opened() {
        if (fd_ >= 0) ::close(fd_);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    [[nodiscard]] int fd() const { return fd_; }
    // The close's own failure, which can be a write's (NFS, a full disk).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// In the file itself, as the shell's `>` writes: a device, a FIFO, a file
// with other names, or one whose owner a new file could not keep.
void write_in_place(Opened& file, bool regular, std::string_view text, const std::string& shown) {
    {
        const WholeWrite whole;
        if ((regular && ::ftruncate(file.fd(), 0) != 0) || !write_all(file.fd(), text)) cannot_write(shown, errno);
    }
    if (!file.close()) cannot_write(shown, errno);
}

// A temporary file beside `target`, known to the stop handler; none (errno
// set) where its folder takes no new file.
std::optional<int> make_temporary(std::string& temporary, const std::string& shown) {
    const StopsHeld held;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return std::nullopt;
    if (!set_temporary_file(temporary)) {
        ::close(fd);
        ::unlink(temporary.c_str());
        cannot_write(shown, ENAMETOOLONG);
    }
    return fd;
}

void discard_temporary(const std::string& temporary) {
    const StopsHeld held;
    ::unlink(temporary.c_str());
    clear_temporary_file();
}

// The old file's owner and group on the new one, where this user may give
// them (root, or a group of one's own); false where not.
bool keep_owner(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Writes the temporary, gives it `mode` and renames it to `target`; with
// `replace` false a file of the name already there stays: false then.
bool finish_temporary(int fd, const std::string& temporary, const std::string& target, mode_t mode,
                      std::string_view text, const std::string& shown, bool replace) {
    Opened file(fd);
    const bool written = write_all(fd, text) && ::fchmod(fd, mode) == 0;
    const int saved = errno;
    const bool closed = file.close();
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

// The name the kernel opened `fd` by, when it still names that file: the
// end of a link as the kernel's own checks resolved it, never by hand.
std::optional<std::string> opened_name(int fd, const struct stat& file) {
    std::array<char, 4096> name{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), name.data(), name.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= name.size()) return std::nullopt;
    const std::string path(name.data(), static_cast<std::size_t>(length));
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || now.st_dev != file.st_dev || now.st_ino != file.st_ino) return std::nullopt;
    return path;
}

// A regular file of one name replaced whole through a temporary file with
// its owner, group and permission bits; in place where that cannot be.
void replace_open_file(Opened& file, const struct stat& old, const std::string& path, bool through_link,
                       std::string_view text) {
    const std::optional<std::string> target = through_link ? opened_name(file.fd(), old) : path;
    if (old.st_nlink > 1 || !target) return write_in_place(file, true, text, path);
    std::string temporary = *target + ".XXXXXX";
    const std::optional<int> fd = make_temporary(temporary, path);
    if (!fd) return write_in_place(file, true, text, path);
    if (!keep_owner(*fd, old)) {
        ::close(*fd);
        discard_temporary(temporary);
        return write_in_place(file, true, text, path);
    }
    finish_temporary(*fd, temporary, *target, old.st_mode & 07777, text, path, true);
}

bool is_link(const std::string& path) {
    struct stat link {};
    return ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
}

}  // namespace

void write_output(int fd, std::string_view text) {
    const WholeWrite whole;
    if (!write_all(fd, text)) throw DataError(std::string("cannot write the output: ") + std::strerror(errno));
}

void write_file_whole(const std::string& path, std::string_view text) {
    if (const std::optional<int> fd = given_descriptor(path)) {
        if (path == "-") return write_output(*fd, text);
        const WholeWrite whole;
        if (!write_all(*fd, text)) cannot_write(path, errno);
        return;
    }
    check_link_allowed(path);
    const bool through_link = is_link(path);
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && !through_link) {
        std::string temporary = path + ".XXXXXX";
        const std::optional<int> made = make_temporary(temporary, path);
        if (!made) cannot_write(path, errno);
        finish_temporary(*made, temporary, path, new_file_mode(), text, path, true);
        return;
    }
    // A link to no file yet: the kernel makes the file at its end, as `>` would.
    if (fd < 0 && errno == ENOENT) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) cannot_write(path, errno);
    Opened file(fd);
    struct stat old {};
    if (::fstat(fd, &old) != 0) cannot_write(path, errno);
    if (!S_ISREG(old.st_mode)) return write_in_place(file, false, text, path);
    replace_open_file(file, old, path, through_link, text);
}

bool write_new_file_whole(const std::string& path, std::string_view text) {
    std::string temporary = path + ".XXXXXX";
    const std::optional<int> fd = make_temporary(temporary, path);
    if (!fd) cannot_write(path, errno);
    return finish_temporary(*fd, temporary, path, new_file_mode(), text, path, false);
}

void check_writable(const std::string& path) {
    if (given_descriptor(path)) return;
    check_link_allowed(path);
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) cannot_write(path, errno);
    if (exists && S_ISDIR(st.st_mode)) cannot_write(path, EISDIR);
    // A file there is written when the user may write it, in place where its folder takes no new file.
    if (exists) {
        if (::access(path.c_str(), W_OK) != 0) cannot_write(path, errno);
        return;
    }
    // A new file is made in its folder.
    std::error_code ignored;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, ignored);
    const std::filesystem::path folder = (target.empty() ? std::filesystem::path(path) : target).parent_path();
    const std::string folder_text = folder.empty() ? "." : folder.string();
    struct stat folder_stat {};
    if (::stat(folder_text.c_str(), &folder_stat) != 0) cannot_write(path, errno);
    if (!S_ISDIR(folder_stat.st_mode)) cannot_write(path, ENOTDIR);
    if (::access(folder_text.c_str(), W_OK | X_OK) != 0) cannot_write(path, errno);
}

}  // namespace veldaro::aim
