// The satellite list reader on arbitrary file bytes: the bytes become
// SATELLIT.LST in a temporary directory, and the report loop reads it
// through the numbered text file layer (128-byte chunks) to its end or to
// its first error. Only a read past the end (62) and a position too large to
// store (6) may end the reading; the read position only moves forward, each
// record moves it on, names hold at most 255 characters, and after a read
// past the end the list stays at its end.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "fuzz_check.hpp"
#include "satlist/satellite_list.hpp"
#include "textio/run_state.hpp"

namespace {

using veldaro::OpenFile;
using veldaro::RunState;
using veldaro::fuzzing::require;

// The list is written and read in a directory of its own, which is the
// current directory only while one input runs: libFuzzer's own paths stay
// relative to where it was started.
std::filesystem::path work_directory;
std::filesystem::path start_directory;

void remove_work_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(work_directory, ignored);
}

void write_list(const std::uint8_t* data, std::size_t size) {
    const int fd = ::open("SATELLIT.LST", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(fd >= 0, "the list file can be written");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        require(n > 0, "the list file can be written");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// How far into the file the reader has come, from the chunk state: every
// chunk but the last holds 128 bytes, and a chunk is read only once the one
// before it is used up. A read at the very end gets no bytes; that empty
// chunk shows as an end mark at index 0 after a chunk whose first byte was
// not one (else the reader would have stopped on that byte).
std::uint64_t read_offset(const RunState& run, const std::uint8_t* data, std::size_t size) {
    require(run.files.entries.size() == 1, "the list is the one open file");
    const OpenFile& file = run.files.entries.front();
    constexpr std::uint64_t CHUNK = veldaro::FILE_BUFFER_BYTES;
    require(file.number == veldaro::SATELLITE_LIST_FILE, "the open file is file 2");
    require(file.position <= size, "no more bytes are obtained than the file holds");
    require(file.size_at_open == size, "the file's length is learned at the open");
    const bool empty_last_read = file.position > 0 && file.position % CHUNK == 0 && file.index == 0 &&
                                 file.buffer[0] == veldaro::END_MARK && data[file.position - CHUNK] != veldaro::END_MARK;
    const std::uint64_t got = file.position == 0 || empty_last_read ? 0 : file.position - CHUNK * ((file.position - 1) / CHUNK);
    require(file.index <= got, "the index stays within the bytes obtained");
    const std::uint64_t offset = file.position - got + file.index;
    require(offset <= size, "the reader stays within the file");
    return offset;
}

// Reads records until the end test or an error ends the list; the error
// number, 0 after a clean end.
unsigned read_list(RunState& run, const std::uint8_t* data, std::size_t size) {
    std::uint64_t last = read_offset(run, data, size);
    std::size_t records = 0;
    try {
        for (;;) {
            const bool at_end = veldaro::satellite_list_at_end(run);
            const std::uint64_t tested = read_offset(run, data, size);
            require(tested == last, "the end test does not read");
            if (at_end) return 0;
            require(records++ <= size, "every record uses up at least one byte");
            const veldaro::SatelliteEntry entry = veldaro::read_satellite_entry(run);
            const std::uint64_t now = read_offset(run, data, size);
            require(last < now, "reading a record moves the read position forward");
            last = now;
            require(std::isfinite(entry.position_w), "a stored position is finite");
            require(entry.name.size() <= veldaro::ITEM_MAX_CHARS, "a name holds at most 255 characters");
        }
    } catch (const veldaro::RunError& error) {
        require(last <= read_offset(run, data, size), "a failed read does not move the position back");
        return error.number;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "veldaro-fuzz-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr, "a temporary directory can be made");
    work_directory = pattern;
    start_directory = std::filesystem::current_path();
    std::atexit(remove_work_directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::current_path(work_directory);
    write_list(data, size);
    RunState run;
    veldaro::arithmetic_reset(run.arith);
    veldaro::open_satellite_list(run);
    const unsigned error = read_list(run, data, size);
    require(error == 0 || error == veldaro::ERR_READ_PAST_END || error == veldaro::ERR_OVERFLOW,
            "reading the list fails only by reading past its end or by an overflowing position");
    if (error == veldaro::ERR_READ_PAST_END) {
        // The end once met is met again, by the end test and by every read.
        require(veldaro::satellite_list_at_end(run), "after a read past the end the list is at its end");
        const std::uint64_t stuck = read_offset(run, data, size);
        try {
            veldaro::read_satellite_entry(run);
            require(false, "a read after the end fails again");
        } catch (const veldaro::RunError& again) {
            require(again.number == veldaro::ERR_READ_PAST_END, "a read after the end fails with 62 again");
        }
        const std::uint64_t after = read_offset(run, data, size);
        require(after == stuck, "a read after the end stays where it was");
    }
    veldaro::arithmetic_reset(run.arith);
    veldaro::close_satellite_list(run);
    require(run.files.entries.empty(), "closing the list leaves no file open");
    std::filesystem::current_path(start_directory);
    return 0;
}
