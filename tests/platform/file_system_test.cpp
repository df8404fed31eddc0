#include "platform/file_system.hpp"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "support/expect_error.hpp"
#include "support/file_fixtures.hpp"

namespace veldaro {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_in_child;
using testing::TempDirectory;
using testing::write_file;

constexpr Place PLACE = 60001;

std::string upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

// The error number a call raises, or 0 when it returns.
template <typename Call>
int error_of(Call call) {
    const std::optional<RunError> e = testing::caught<RunError>(call);
    if (!e) return 0;
    EXPECT_EQ(e->place, PLACE);
    return e->number;
}

class FileSystemTest : public ::testing::Test {
protected:
    FileSystemTest() {
        fs::create_directory("out");
        write_file("out/r.txt", "old report");
        write_file("satellit.lst", "1,A\r\n");
        write_file("REPORT.TXT", "upper");
        write_file("report.txt", "lower");
        write_file("Mixed.Txt", "");
        write_file("mixed.txt", "");
        write_file("plain", "");
    }
    TempDirectory dir;
};

TEST_F(FileSystemTest, ExistingPartsAreFoundWhateverTheirCase) {
    const std::string root = dir.path().string();
    struct Row {
        std::string name;
        std::string path;
        bool directories_found;
    };
    const Row rows[] = {
        {"SATELLIT.LST", "satellit.lst", true},
        {"OUT\\R.TXT", "out/r.txt", true},
        {"./OUT/R.TXT", "./out/r.txt", true},
        {"OUT\\\\R.TXT", "out/r.txt", true},
        {"OUT/NEW.TXT", "out/NEW.TXT", true},
        {"NEW.TXT", "NEW.TXT", true},
        {"NODIR/X.TXT", "NODIR/X.TXT", false},
        {"NODIR\\SUB\\X.TXT", "NODIR/SUB/X.TXT", false},
        {"OUT\\", "out/", true},
        {"REPORT.TXT", "REPORT.TXT", true},  // the exact name wins
        {"MIXED.TXT", "Mixed.Txt", true},    // otherwise the first in byte order
        {upper(root) + "\\OUT\\R.TXT", root + "/out/r.txt", true},
        // A drive letter is dropped: the name is looked up in the one tree.
        {"C:OUT\\R.TXT", "out/r.txt", true},
        {"C:" + upper(root) + "\\OUT\\R.TXT", root + "/out/r.txt", true},
        {"C:", ".", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HostPath host = resolve_dos_path(row.name);
        EXPECT_EQ(host.path, row.path);
        EXPECT_EQ(host.directories_found, row.directories_found);
    }
}

TEST_F(FileSystemTest, RefusedOpensGiveTheProgramsNumbers) {
    struct Row {
        const char* what;
        std::string name;
        bool output;
        int error;
    };
    const Row rows[] = {
        {"missing file", "MISSING.LST", false, ERR_FILE_NOT_FOUND},
        {"missing directory, input", "NODIR/X.LST", false, ERR_PATH_NOT_FOUND},
        {"missing directory, output", "NODIR\\X.TXT", true, ERR_PATH_NOT_FOUND},
        {"file used as a directory", "PLAIN\\X.TXT", true, ERR_PATH_NOT_FOUND},
        {"directory as the report", "OUT", true, ERR_ACCESS_DENIED},
        {"directory as the list", "OUT", false, ERR_ACCESS_DENIED},
        {"drive letter alone", "C:", true, ERR_ACCESS_DENIED},
        {"NUL inside the name", std::string("R.TXT\0X", 7), true, ERR_BAD_FILE_NAME},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int fd = -1;
        EXPECT_EQ(error_of([&] { fd = row.output ? fs_create_output(row.name, PLACE) : fs_open_input(row.name, PLACE); }),
                  row.error);
        EXPECT_EQ(fd, -1);
    }
    EXPECT_FALSE(fs::exists("R.TXT"));
}

TEST_F(FileSystemTest, CreatingFindsTheExistingFileInAnyCaseAndEmptiesIt) {
    const int fd = fs_create_output("OUT/R.TXT", PLACE);
    fs_close(fd, PLACE);
    EXPECT_EQ(read_file("out/r.txt"), "");
    EXPECT_FALSE(fs::exists("out/R.TXT"));

    const int created = fs_create_output("OUT/NEW.TXT", PLACE);
    fs_close(created, PLACE);
    EXPECT_TRUE(fs::exists("out/NEW.TXT"));
}

// Permissions bind root only through a dropped identity.
bool become_unprivileged() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

TEST_F(FileSystemTest, ReadOnlyFileIsAccessDeniedAndKeepsItsContents) {
    write_file("KEEP.TXT", "keep me");
    fs::permissions("KEEP.TXT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path(), fs::perms::all);  // the directory itself is open to everyone
    const int result = run_in_child([] {
        if (!become_unprivileged()) return 254;
        return error_of([] { fs_create_output("keep.txt", PLACE); });
    });
    EXPECT_EQ(result, ERR_ACCESS_DENIED);
    EXPECT_EQ(read_file("KEEP.TXT"), "keep me");
}

TEST_F(FileSystemTest, NoFreeHandleIsTooManyFiles) {
    const int result = run_in_child([] {
        const int lowest_free = ::dup(0);
        const rlimit limit{static_cast<rlim_t>(lowest_free), static_cast<rlim_t>(lowest_free)};
        ::close(lowest_free);
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 254;
        return error_of([] { fs_open_input("SATELLIT.LST", PLACE); });
    });
    EXPECT_EQ(result, ERR_TOO_MANY_FILES);
}

TEST(FileSystemWrite, FullDeviceIsDiskFull) {
    const int fd = fs_create_output("/DEV/FULL", PLACE);
    EXPECT_EQ(error_of([&] { fs_write(fd, "x", PLACE); }), ERR_DISK_FULL);
    fs_close(fd, PLACE);
}

// Writes pieces under a file-size limit of 100 bytes and returns the error.
int write_under_limit(std::initializer_list<std::size_t> piece_sizes) {
    return run_in_child([piece_sizes] {
        file_system_start();
        const rlimit limit{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 254;
        const int fd = fs_create_output("LIMITED.TXT", PLACE);
        char fill = 'a';
        return error_of([&] {
            for (std::size_t size : piece_sizes) fs_write(fd, std::string(size, fill++), PLACE);
        });
    });
}

TEST(FileSystemWrite, FileSizeLimitIsDiskFullAndKeepsWhatWasWritten) {
    TempDirectory dir;
    // The second piece crosses the limit: a short write.
    EXPECT_EQ(write_under_limit({60, 60}), ERR_DISK_FULL);
    EXPECT_EQ(read_file("LIMITED.TXT"), std::string(60, 'a') + std::string(40, 'b'));
    // The second piece starts at the limit: the write call itself fails.
    EXPECT_EQ(write_under_limit({100, 1}), ERR_DISK_FULL);
    EXPECT_EQ(read_file("LIMITED.TXT"), std::string(100, 'a'));
}

// A sequenced-packet socket keeps each write call's bytes as one packet, so
// the calls are counted on the descriptor itself, whatever else the process
// writes.
TEST(FileSystemWrite, EachPieceIsOneWriteCall) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    const auto next_packet = [&]() -> std::optional<std::string> {
        std::string packet(8192, '\0');
        const ssize_t n = ::recv(ends[1], packet.data(), packet.size(), MSG_DONTWAIT);
        if (n < 0) return std::nullopt;
        packet.resize(static_cast<std::size_t>(n));
        return packet;
    };
    fs_write(ends[0], "first", PLACE);
    EXPECT_EQ(next_packet(), "first");
    fs_write(ends[0], "", PLACE);
    EXPECT_EQ(next_packet(), std::nullopt) << "an empty piece makes no call";
    fs_write(ends[0], std::string(5000, 'x'), PLACE);
    EXPECT_EQ(next_packet(), std::string(5000, 'x'));
    EXPECT_EQ(next_packet(), std::nullopt);
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(FileSystemRead, ReadIsOneCallOfTheSizeAsked) {
    TempDirectory dir;
    write_file("DATA", std::string(300, 'd'));
    const int fd = fs_open_input("DATA", PLACE);
    const auto before = testing::call_counts();
    std::array<std::uint8_t, 128> buffer{};
    EXPECT_EQ(fs_read(fd, buffer, PLACE), 128u);
    EXPECT_EQ(fs_read(fd, buffer, PLACE), 128u);
    EXPECT_EQ(fs_read(fd, buffer, PLACE), 44u);
    EXPECT_EQ(fs_read(fd, buffer, PLACE), 0u);
    if (before) {
        EXPECT_EQ(testing::read_calls_since(*before), 4u);
    }
    fs_close(fd, PLACE);
}

TEST(FileSystemRead, SizeBeyondFourGigabytesIsExact) {
    TempDirectory dir;
    const std::uint64_t size = (std::uint64_t{1} << 32) + 200;
    {
        const int fd = ::open("BIG.LST", O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const bool sparse = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
        ::close(fd);
        if (!sparse) GTEST_SKIP() << "this file system cannot hold a sparse file over 4 GiB";
    }
    const int fd = fs_open_input("BIG.LST", PLACE);
    EXPECT_EQ(fs_file_size(fd, PLACE), size);
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0);  // back at the start
    fs_close(fd, PLACE);
}

TEST(FileSystemErrors, ErrnoValuesWithoutOtherTestsMapByTheTable) {
    // The cases above come from real failures; these the test cannot provoke.
    const std::pair<int, int> rows[] = {
        {EPERM, ERR_ACCESS_DENIED}, {ENFILE, ERR_TOO_MANY_FILES}, {ENOMEM, ERR_OUT_OF_MEMORY},
        {EROFS, ERR_WRITE_PROTECTED}, {EIO, ERR_DEVICE_IO},       {EDQUOT, ERR_DISK_FULL},
        {ELOOP, ERR_INTERNAL},        {EINVAL, ERR_INTERNAL},
    };
    for (const auto& [error, number] : rows) {
        SCOPED_TRACE(error);
        EXPECT_EQ(file_error_number(error), number);
    }
}

TEST(SerialPort, TextReachesThePortUnchanged) {
    // A pseudo-terminal stands in for the port: it is a terminal device like
    // a serial port, so the same settings apply.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);

    const int port = fs_open_serial(slave.c_str(), PLACE);
    const std::string text = "A\nB\tC\r\n\x1A\x7F\xE9";
    fs_write_serial(port, text, PLACE);
    std::string received;
    char buffer[64];
    while (received.size() < text.size()) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        received.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(received, text);
    fs_close(port, PLACE);
    ::close(master);
}

TEST(SerialPort, NoSuchPortIsDeviceUnavailable) {
    EXPECT_EQ(error_of([] { fs_open_serial("/dev/veldaro-no-such-port", PLACE); }), ERR_DEVICE_UNAVAILABLE);
    EXPECT_EQ(error_of([] { fs_open_serial("/dev/null", PLACE); }), ERR_DEVICE_UNAVAILABLE);  // not a port
}

}  // namespace
}  // namespace veldaro
