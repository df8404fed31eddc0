// The floor of the end-to-end disk report: makes only the write calls that
// the program made, with the same bytes, to one output file, and nothing else.
// Usage: write_floor LOG OUTPUT
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_floor LOG OUTPUT\n");
        return 2;
    }
    std::FILE* log = std::fopen(argv[1], "rb");
    if (!log) return 1;
    std::vector<char> calls;
    std::vector<std::uint32_t> sizes;
    std::uint32_t header[2];
    while (std::fread(header, sizeof header, 1, log) == 1) {
        const std::size_t at = calls.size();
        calls.resize(at + header[1]);
        if (std::fread(calls.data() + at, 1, header[1], log) != header[1]) return 1;
        sizes.push_back(header[1]);
    }
    std::fclose(log);
    const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) return 1;
    const char* p = calls.data();
    for (std::uint32_t size : sizes) {
        if (::write(out, p, size) != static_cast<ssize_t>(size)) return 1;
        p += size;
    }
    ::close(out);
    std::printf("%zu\n", sizes.size());
    return 0;
}
