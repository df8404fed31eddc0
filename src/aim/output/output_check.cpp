#include "aim/output/output_check.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "aim/core/errors.hpp"
#include "aim/core/given_descriptor.hpp"
#include "aim/output/link_safety.hpp"

namespace veldaro::aim {

namespace {

[[noreturn]] void refuse(const std::string& path, int reason) {
    throw DataError(path + ": cannot write: " + std::strerror(reason));
}

}  // namespace

void check_writable(const std::string& path) {
    if (given_descriptor(path)) return;
    check_link_allowed(path);
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) refuse(path, errno);
    if (exists && S_ISDIR(st.st_mode)) refuse(path, EISDIR);
    // A file there is written when the user may write it, in place where its folder takes no new file.
    if (exists) {
        if (::access(path.c_str(), W_OK) != 0) refuse(path, errno);
        return;
    }
    // A new file is made in its folder.
    std::error_code ignored;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, ignored);
    const std::filesystem::path folder = (target.empty() ? std::filesystem::path(path) : target).parent_path();
    const std::string folder_text = folder.empty() ? "." : folder.string();
    struct stat folder_stat {};
    if (::stat(folder_text.c_str(), &folder_stat) != 0) refuse(path, errno);
    if (!S_ISDIR(folder_stat.st_mode)) refuse(path, ENOTDIR);
    if (::access(folder_text.c_str(), W_OK | X_OK) != 0) refuse(path, errno);
}

}  // namespace veldaro::aim
