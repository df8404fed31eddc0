// Preloaded into a process to count its write calls and the bytes they wrote
// (VELDARO_WRITE_COUNT names the file that gets "calls bytes") and, when
// VELDARO_WRITE_LOG names a file, record each call's descriptor and bytes so
// the floor program can replay exactly the same calls.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);

WriteFn real_write() {
    static WriteFn fn = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
    return fn;
}

std::uint64_t write_calls = 0;
std::uint64_t bytes_written = 0;
int log_fd = -2;

int log_descriptor() {
    if (log_fd == -2) {
        const char* path = std::getenv("VELDARO_WRITE_LOG");
        log_fd = path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    }
    return log_fd;
}

struct Report {
    ~Report() {
        if (const char* path = std::getenv("VELDARO_WRITE_COUNT")) {
            if (FILE* f = std::fopen(path, "w")) {
                std::fprintf(f, "%llu %llu\n", static_cast<unsigned long long>(write_calls),
                             static_cast<unsigned long long>(bytes_written));
                std::fclose(f);
            }
        }
    }
} report;

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    const int log = log_descriptor();
    if (fd == log) return real_write()(fd, buffer, count);
    ++write_calls;
    const ssize_t written = real_write()(fd, buffer, count);
    if (written > 0) bytes_written += static_cast<std::uint64_t>(written);
    if (log >= 0 && written > 0) {
        const std::uint32_t header[2] = {static_cast<std::uint32_t>(fd),
                                         static_cast<std::uint32_t>(written)};
        real_write()(log, header, sizeof header);
        real_write()(log, buffer, static_cast<size_t>(written));
    }
    return written;
}
