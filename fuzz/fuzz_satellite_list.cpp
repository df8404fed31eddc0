// The satellite list reader on arbitrary file bytes: the bytes become
// SATELLIT.LST in a temporary directory, and the report loop reads it
// through the numbered text file layer (128-byte chunks) to its end or to
// its first error. Only a read past the end (62) and a position too large to
// store (6) may end the reading; the read position only moves forward, each
// record moves it on, names hold at most 255 characters, and after a read
// past the end the list stays at its end. The records, the outcome and where
// the reading stops must also be those of the list read from memory.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "list_directory.hpp"
#include "satlist/satellite_list.hpp"
#include "textio/parse_number.hpp"
#include "textio/run_state.hpp"

namespace {

using veldaro::OpenFile;
using veldaro::RunState;
using veldaro::fuzzing::require;
using Record = veldaro::fuzzing::ListRecord;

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
    const bool empty_last_read = file.position > 0 && file.position % CHUNK == 0 && file.buffer_index == 0 &&
                                 file.buffer[0] == veldaro::END_MARK && data[file.position - CHUNK] != veldaro::END_MARK;
    const std::uint64_t got = file.position == 0 || empty_last_read ? 0 : file.position - CHUNK * ((file.position - 1) / CHUNK);
    require(file.buffer_index <= got, "the buffer index stays within the bytes obtained");
    const std::uint64_t offset = file.position - got + file.buffer_index;
    require(offset <= size, "the reader stays within the file");
    return offset;
}

// The same list read the plain way, from the whole file in memory: the
// item rules byte by byte, and the end test as the chunks make it (a used-up
// chunk is the end only when the file holds nothing more, whatever comes
// next). What the chunked reader gives must be the same.
class FlatList {
public:
    FlatList(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
        end_ = static_cast<std::size_t>(std::find(data, data + size, veldaro::END_MARK) - data);
    }

    std::vector<Record> records;
    std::size_t offset = 0;

    // The error number that ended the list, 0 for a clean end.
    unsigned read() {
        try {
            while (!at_end()) {
                const veldaro::Extended value = veldaro::parse_number_text(number_item()).value;
                if (std::fabs(value) >= 0x1.ffffffp127L) return veldaro::ERR_OVERFLOW;
                const auto position = static_cast<float>(value);
                records.push_back({position, text_item()});
            }
            return 0;
        } catch (const Ended&) {
            return veldaro::ERR_READ_PAST_END;
        }
    }

private:
    struct Ended {};
    static constexpr std::size_t CHUNK = veldaro::FILE_BUFFER_BYTES;

    bool at_end() const { return offset < loaded_ ? offset >= end_ : loaded_ >= size_; }

    std::optional<std::uint8_t> take() {
        if (offset == loaded_) loaded_ += CHUNK;
        if (offset >= end_) return std::nullopt;
        return data_[offset++];
    }
    std::uint8_t next() {
        const std::optional<std::uint8_t> b = take();
        if (!b) throw Ended{};
        return *b;
    }
    std::uint8_t skip_blanks() {
        std::uint8_t b = next();
        while (b == ' ') b = next();
        return b;
    }
    void skip_separator(std::uint8_t ended_by) {
        std::optional<std::uint8_t> b = ended_by;
        if (*b == '"') b = take();
        while (b && (*b == ' ' || *b == '\t')) b = take();
        if (!b || *b == ',') return;
        if (*b == '\n') {
            b = take();
            if (!b) return;
            if (*b != '\r' && *b != '\n') {
                --offset;
                return;
            }
        } else if (*b != '\r') {
            --offset;
            return;
        }
        while ((b = take()) && *b == '\n') {
        }
        if (b) --offset;
    }
    std::string number_item() {
        std::string text;
        std::optional<std::uint8_t> b = skip_blanks();
        for (; b && *b != ','; b = take()) {
            if (*b == ' ' || *b == '\r' || *b == '\n') {
                skip_separator(*b);
                break;
            }
            text.push_back(static_cast<char>(*b));
            if (text.size() == veldaro::ITEM_MAX_CHARS) break;
        }
        return text;
    }
    std::string text_item() {
        std::string text;
        std::uint8_t b = skip_blanks();
        const bool quoted = b == '"';
        if (quoted) b = next();
        while (quoted ? b != '"' : (b != ',' && b != '\r' && b != '\n')) {
            text.push_back(static_cast<char>(b));
            if (text.size() == veldaro::ITEM_MAX_CHARS) return text;
            b = next();
        }
        skip_separator(b);
        return text;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t end_;
    std::size_t loaded_ = CHUNK;  // the open reads the first chunk
};

// Reads records until the end test or an error ends the list; the error
// number, 0 after a clean end.
unsigned read_list(RunState& run, const std::uint8_t* data, std::size_t size, std::vector<Record>& records_read) {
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
            records_read.push_back({entry.position_w, entry.name});
        }
    } catch (const veldaro::RunError& error) {
        require(last <= read_offset(run, data, size), "a failed read does not move the position back");
        return error.number;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    veldaro::fuzzing::make_list_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veldaro::fuzzing::enter_with_list(data, size);
    RunState run;
    veldaro::arithmetic_reset(run.arith);
    veldaro::open_satellite_list(run);
    std::vector<Record> records;
    const unsigned error = read_list(run, data, size, records);
    require(error == 0 || error == veldaro::ERR_READ_PAST_END || error == veldaro::ERR_OVERFLOW,
            "reading the list fails only by reading past its end or by an overflowing position");
    FlatList flat(data, size);
    require(flat.read() == error, "the list ends as it does when read from memory");
    require(flat.records == records, "the records are those read from memory");
    require(flat.offset == read_offset(run, data, size), "the reading stops where it does in memory");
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
    veldaro::fuzzing::leave_list_directory();
    return 0;
}
