#include "aim/input/data_files.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "aim/core/errors.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

std::filesystem::path shared_data_directory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (exe.parent_path() / ".." / "share" / "veldaro").lexically_normal();
}

std::optional<std::filesystem::path> find_any_case(const std::filesystem::path& directory,
                                                   const std::filesystem::path& name) {
    std::error_code ec;
    const std::filesystem::path exact = directory / name;
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    const std::string wanted = ascii_upper(name.string());
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (ascii_upper(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

InputFile::InputFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), owned_(true) {
    if (fd_ < 0) throw DataError(path + ": cannot open: " + std::strerror(errno));
}

InputFile::~InputFile() {
    if (owned_) ::close(fd_);
}

namespace {

// Counts the lines of a file as it is read and refuses one that is too
// long, before it is held: a file that never ends a line (/dev/zero) costs
// one buffer. A line ends at LF, or at a CR not followed by LF.
class LineBound {
public:
    explicit LineBound(const std::string& label) : label_(label) {}
    void check(std::string_view bytes) {
        for (const char c : bytes) {
            if (c == '\n' || c == '\r') {
                if (!(c == '\n' && after_cr_)) ++line_;
                after_cr_ = c == '\r';
                length_ = 0;
                continue;
            }
            after_cr_ = false;
            if (++length_ > LONGEST_LINE_BYTES) {
                throw DataError(label_ + ":" + std::to_string(line_) + ": line longer than " +
                                std::to_string(LONGEST_LINE_BYTES) + " bytes");
            }
        }
    }

private:
    const std::string& label_;
    long line_ = 1;
    std::size_t length_ = 0;
    bool after_cr_ = false;
};

}  // namespace

std::string read_data_file(const std::filesystem::path& path, std::string_view kind, bool bound_lines) {
    const InputFile file(path.string());
    struct stat about {};
    if (::fstat(file.fd(), &about) == 0 && S_ISDIR(about.st_mode)) {
        throw DataError(path.string() + ": is a directory, not a " + std::string(kind));
    }
    return read_input_bytes(file, path.string(), kind, bound_lines);
}

std::string read_input_bytes(const InputFile& file, const std::string& label, std::string_view kind, bool bound_lines) {
    std::string bytes;
    LineBound bound(label);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw DataError(label + ": cannot read: " + std::strerror(errno));
        if (got == 0) break;
        const std::string_view piece(buffer, static_cast<std::size_t>(got));
        if (bound_lines) bound.check(piece);
        if (bytes.size() + piece.size() > LONGEST_DATA_FILE_BYTES) {
            throw DataError(label + ": longer than " + std::to_string(LONGEST_DATA_FILE_BYTES) +
                            " bytes, far more than any " + std::string(kind) + " holds");
        }
        bytes.append(piece);
    }
    return bytes;
}

void check_line_lengths(std::string_view text, const std::string& label) {
    LineBound bound(label);
    bound.check(text);
}

std::filesystem::path default_satellite_list() {
    if (const auto here = find_any_case(".", LIST_FILE_NAME)) return here->lexically_normal();
    std::filesystem::path shared = shared_data_directory() / LIST_FILE_NAME;
    std::error_code ec;
    if (std::filesystem::is_regular_file(shared, ec)) return shared;
    throw DataError(std::string("no satellite list: ") + LIST_FILE_NAME +
                    " is neither in the current directory nor at " + shared.string());
}

}  // namespace veldaro::aim
