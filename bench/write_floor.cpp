// The floor of the end-to-end disk report: makes only the write calls that
// the program made, with the same bytes and in the same order, and nothing
// else. Calls the program made on descriptor 1 go to standard output, all
// others to one output file.
// Usage: write_floor LOG OUTPUT
// Prints on standard error (standard output holds the replayed screens):
// calls write_loop_ns, the second being the time of the calls alone, without
// loading the log.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Call {
    bool to_stdout;
    std::uint32_t size;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_floor LOG OUTPUT\n");
        return 2;
    }
    std::FILE* log = std::fopen(argv[1], "rb");
    if (!log) return 1;
    std::vector<char> bytes;
    std::vector<Call> calls;
    std::uint32_t header[2];
    while (std::fread(header, sizeof header, 1, log) == 1) {
        const std::size_t at = bytes.size();
        bytes.resize(at + header[1]);
        if (std::fread(bytes.data() + at, 1, header[1], log) != header[1]) return 1;
        calls.push_back({header[0] == 1, header[1]});
    }
    std::fclose(log);
    const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) return 1;

    const auto start = std::chrono::steady_clock::now();
    const char* p = bytes.data();
    for (const Call& call : calls) {
        const int fd = call.to_stdout ? STDOUT_FILENO : out;
        if (::write(fd, p, call.size) != static_cast<ssize_t>(call.size)) return 1;
        p += call.size;
    }
    ::close(out);
    const auto loop = std::chrono::steady_clock::now() - start;

    std::fprintf(stderr, "%zu %lld\n", calls.size(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(loop).count()));
    return 0;
}
