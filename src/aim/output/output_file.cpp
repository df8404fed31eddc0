#include "aim/output/output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "aim/geometry/data_error.hpp"
#include "platform/write_all.hpp"

namespace veldaro::aim {

void write_output(int fd, std::string_view text) {
    if (!write_all(fd, text)) throw DataError(std::string("cannot write the output: ") + std::strerror(errno));
}

void write_file_whole(const std::string& path, std::string_view text) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) throw DataError(path + ": cannot write: " + std::strerror(errno));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const bool written = write_all(fd, text) && ::fchmod(fd, 0666 & ~mask) == 0;
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int reason = !written ? saved : errno;
        ::unlink(temporary.c_str());
        throw DataError(path + ": cannot write: " + std::strerror(reason));
    }
}

}  // namespace veldaro::aim
