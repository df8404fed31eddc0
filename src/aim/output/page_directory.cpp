#include "aim/output/page_directory.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "aim/core/errors.hpp"
#include "aim/output/output_file.hpp"
#include "aim/output/page_file_name.hpp"
#include "aim/output/stop_signals.hpp"

namespace veldaro::aim {

namespace {

[[noreturn]] void refused(const std::string& path, const std::string& why) { throw DataError(path + ": " + why); }

void make_when_missing(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return;
    const int reason = errno;
    struct stat found {};
    if (reason != EEXIST || ::stat(path.c_str(), &found) != 0) {
        refused(path, std::string("cannot make the directory: ") + std::strerror(reason));
    }
    if (!S_ISDIR(found.st_mode)) refused(path, "not a directory: the pages go in one");
}

// A page of another run: this run's names could not tell its pages from it.
void check_no_pages(const std::string& path) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".html")) {
            refused(path, "holds pages already (" + name +
                              "): name a new or empty directory, or remove the pages of the run before");
        }
    }
    if (ec) refused(path, "cannot read: " + ec.message());
}

// Tried for real: a check of the permissions says yes to root where the
// file system says no (/sys, a read-only mount).
void check_directory_writable(const std::string& path) {
    std::string probe = path + "/.veldaro-aim-XXXXXX";
    const StopsHeld held;
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) refused(path, std::string("cannot write: ") + std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
}

}  // namespace

PageDirectory::PageDirectory(std::string path) : path_(std::move(path)) {
    make_when_missing(path_);
    check_no_pages(path_);
    check_directory_writable(path_);
}

std::string PageDirectory::write(std::string_view name, long row, std::string_view page) const {
    std::string stem = page_stem(name);
    if (stem.empty()) stem = "row-" + std::to_string(row);
    for (long copy = 1;; ++copy) {
        std::string file = page_file_name(stem, copy);
        if (write_new_file_whole(path_ + "/" + file, page)) return file;
    }
}

}  // namespace veldaro::aim
