// veldaro-aim's list reader against veldaro's own on arbitrary file bytes:
// the bytes become SATELLIT.LST in a temporary directory for veldaro's
// report loop (128-byte chunks through the numbered file layer), and are
// handed whole to veldaro-aim's reader. Its items must be veldaro's: the
// same lists accepted, the same names, each position's text what veldaro
// read as its number; where veldaro stops with an error, veldaro-aim must
// refuse the list with a message that names the file and a line. Its
// satellites take veldaro's position where the whole item is veldaro's
// number, else the longitude with its letter (at most 180, which veldaro
// reads as 0); any other list is refused at a line.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "aim/core/errors.hpp"
#include "aim/input/list_reader.hpp"
#include "fuzz_check.hpp"
#include "list_directory.hpp"
#include "satlist/satellite_list.hpp"
#include "textio/parse_number.hpp"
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
    std::vector<veldaro::aim::ListRecord> items;
    try {
        items = veldaro::aim::read_list_records(bytes, "L");
        std::vector<Record> ours;
        for (const veldaro::aim::ListRecord& r : items) {
            ours.push_back({static_cast<float>(veldaro::parse_number_text(r.position).value), r.name});
        }
        require(theirs.has_value(), "a list veldaro refuses is refused");
        require(ours == *theirs, "the items are veldaro's");
    } catch (const veldaro::aim::DataError& e) {
        require(!theirs.has_value(), "a list veldaro reads is read");
        require(std::strncmp(e.what(), "L:", 2) == 0, "the message names the file and a line");
        return 0;
    }
    try {
        const std::vector<veldaro::aim::Satellite> satellites = veldaro::aim::read_satellite_list(bytes, "L");
        require(satellites.size() == items.size(), "a satellite for each record");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string& text = items[i].position;
            const veldaro::ParsedNumber number = veldaro::parse_number_text(text);
            require(satellites[i].name == items[i].name, "each satellite has its record's name");
            if (number.valid && number.stop == text.size()) {
                require(static_cast<float>(satellites[i].position_w) == (*theirs)[i].position,
                        "a whole number is veldaro's position");
            } else {
                const char letter = text.empty() ? '\0' : text.back();
                require(letter != '\0' && std::strchr("EeWw", letter) != nullptr, "any other position has its letter");
                require(std::fabs(satellites[i].position_w) <= 180, "a longitude with its letter is at most 180");
            }
        }
    } catch (const veldaro::aim::DataError& e) {
        require(std::strncmp(e.what(), "L:", 2) == 0, "the message names the file and a line");
    }
    return 0;
}
