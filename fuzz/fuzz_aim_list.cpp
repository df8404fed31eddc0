// veldaro-aim's list reader against veldaro's own on arbitrary file bytes:
// the bytes become SATELLIT.LST in a temporary directory for veldaro's
// report loop (128-byte chunks through the numbered file layer), and are
// handed whole to veldaro-aim's reader. Both must accept the same lists and
// give the same records; where veldaro stops with an error, veldaro-aim
// must refuse the list with a message that names the file and a line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "aim/aim_errors.hpp"
#include "aim/list_reader.hpp"
#include "fuzz_check.hpp"
#include "satlist/satellite_list.hpp"
#include "textio/run_state.hpp"

namespace {

using veldaro::fuzzing::require;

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

struct Record {
    float position;
    std::string name;
    bool operator==(const Record& o) const {
        return std::memcmp(&position, &o.position, sizeof position) == 0 && name == o.name;
    }
};

// veldaro's records, or nothing when its reading ends with an error.
std::optional<std::vector<Record>> veldaro_records() {
    veldaro::RunState run;
    veldaro::arithmetic_reset(run.arith);
    std::vector<Record> records;
    std::optional<std::vector<Record>> result;
    try {
        veldaro::open_satellite_list(run);
        while (!veldaro::satellite_list_at_end(run)) {
            const veldaro::SatelliteEntry e = veldaro::read_satellite_entry(run);
            records.push_back({e.position_w, e.name});
        }
        result = std::move(records);
    } catch (const veldaro::RunError&) {
    }
    veldaro::arithmetic_reset(run.arith);
    veldaro::close_all_files(run);
    return result;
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
    const std::optional<std::vector<Record>> theirs = veldaro_records();
    std::filesystem::current_path(start_directory);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        std::vector<Record> ours;
        for (const veldaro::aim::Satellite& s : veldaro::aim::read_satellite_list(bytes, "L")) {
            ours.push_back({static_cast<float>(s.position_w), s.name});
        }
        require(theirs.has_value(), "a list veldaro refuses is refused");
        require(ours == *theirs, "the records are veldaro's");
    } catch (const veldaro::aim::DataError& e) {
        require(!theirs.has_value(), "a list veldaro reads is read");
        require(std::strncmp(e.what(), "L:", 2) == 0, "the message names the file and a line");
    }
    return 0;
}
