// veldaro-aim's list reader against veldaro's own on arbitrary file bytes:
// the bytes become SATELLIT.LST in a temporary directory for veldaro's
// report loop (128-byte chunks through the numbered file layer), and are
// handed whole to veldaro-aim's reader. Both must accept the same lists and
// give the same records; where veldaro stops with an error, veldaro-aim
// must refuse the list with a message that names the file and a line.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "aim/geometry/data_error.hpp"
#include "aim/input/list_reader.hpp"
#include "fuzz_check.hpp"
#include "list_directory.hpp"
#include "satlist/satellite_list.hpp"
#include "textio/run_state.hpp"

namespace {

using veldaro::fuzzing::require;
using Record = veldaro::fuzzing::ListRecord;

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
    veldaro::fuzzing::make_list_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veldaro::fuzzing::enter_with_list(data, size);
    const std::optional<std::vector<Record>> theirs = veldaro_records();
    veldaro::fuzzing::leave_list_directory();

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
