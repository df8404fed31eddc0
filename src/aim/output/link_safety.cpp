#include "aim/output/link_safety.hpp"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "aim/core/errors.hpp"

namespace veldaro::aim {

namespace {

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

}  // namespace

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

}  // namespace veldaro::aim
