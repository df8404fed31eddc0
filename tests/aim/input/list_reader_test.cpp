#include "aim/input/list_reader.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "aim/core/errors.hpp"
#include "satlist/satellite_list.hpp"
#include "support/expect_error.hpp"
#include "support/file_fixtures.hpp"
#include "textio/arithmetic.hpp"
#include "textio/parse_number.hpp"
#include "textio/run_state.hpp"

namespace veldaro::aim {
namespace {

using veldaro::testing::message_thrown;

using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

struct Record {
    std::uint32_t position_bits;  // the single-precision position, as veldaro stores it
    std::string name;
    bool operator==(const Record&) const = default;
};

// What veldaro's own reader (the report loop over file 2) makes of the
// bytes: its records, or nothing when it stops with an error.
std::optional<std::vector<Record>> veldaro_records(std::string_view bytes) {
    TempDirectory dir;
    write_file("SATELLIT.LST", bytes);
    RunState run;
    arithmetic_reset(run.arith);  // as veldaro starts: no flags left from earlier reads
    std::vector<Record> records;
    try {
        open_satellite_list(run);
        while (!satellite_list_at_end(run)) {
            const SatelliteEntry e = read_satellite_entry(run);
            records.push_back({std::bit_cast<std::uint32_t>(e.position_w), e.name});
        }
        close_satellite_list(run);
    } catch (const RunError&) {
        close_all_files(run);
        return std::nullopt;
    }
    return records;
}

// veldaro-aim's records as items, each position as veldaro's own number
// reader makes it of the item's text.
std::optional<std::vector<Record>> aim_records(std::string_view bytes) {
    try {
        std::vector<Record> records;
        for (const ListRecord& r : read_list_records(bytes, "SATELLIT.LST")) {
            const auto position = static_cast<float>(parse_number_text(r.position).value);
            records.push_back({std::bit_cast<std::uint32_t>(position), r.name});
        }
        return records;
    } catch (const DataError&) {
        return std::nullopt;
    }
}

void expect_same_records(const std::filesystem::path& file) {
    SCOPED_TRACE(file.string());
    const std::string bytes = read_file(file);
    const auto theirs = veldaro_records(bytes);
    SCOPED_TRACE(::testing::PrintToString(bytes));
    const auto ours = aim_records(bytes);
    ASSERT_EQ(theirs.has_value(), ours.has_value()) << (theirs ? "only veldaro reads it" : "only aim reads it");
    if (theirs) {
        EXPECT_EQ(*theirs, *ours);
    }
}

TEST(ListReaders, GiveTheSameRecordsForTheShippedList) {
    const std::filesystem::path shipped = std::filesystem::path(VELDARO_SOURCE_DIR) / "data" / "SATELLIT.LST";
    expect_same_records(shipped);
    EXPECT_EQ(read_satellite_list_file(shipped).size(), 111u);  // one record a line
}

// The satellite-list corpus, and the one the fuzz target comparing the two
// readers has gathered.
TEST(ListReaders, GiveTheSameRecordsForTheFuzzCorpora) {
    for (const char* target : {"fuzz_satellite_list", "fuzz_aim_list"}) {
        const std::filesystem::path corpus = std::filesystem::path(VELDARO_SOURCE_DIR) / "fuzz" / "corpus" / target;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
            expect_same_records(entry.path());
            ++files;
        }
        EXPECT_GT(files, 0) << target;
    }
}

// veldaro reads the list in chunks of 128 bytes. A record ending with a line
// end looks at the byte after it, reading the next chunk; one ending with a
// comma does not, and an end mark just after it, in the next chunk, is met by
// the next record's reading instead of the end test.
TEST(ListReaders, AgreeAboutAnEndMarkAtAChunksEnd) {
    const std::string line_end = "10," + std::string(123, 'N') + "\r\n";
    const std::string comma_end = "10," + std::string(124, 'N') + ",";
    ASSERT_EQ(line_end.size(), 128u);
    ASSERT_EQ(comma_end.size(), 128u);
    for (const std::string& bytes : {line_end + "\x1A", line_end + "\x1A" "5,MORE\r\n", "1" + line_end + "\x1A",
                                     line_end, comma_end, comma_end + "\x1A", comma_end + "\x1A" "5,M\r\n",
                                     comma_end + "5,M\r\n", "1" + comma_end + "\x1A"}) {
        SCOPED_TRACE(bytes.size());
        const auto theirs = veldaro_records(bytes);
        const auto ours = aim_records(bytes);
        ASSERT_EQ(theirs.has_value(), ours.has_value());
        if (theirs) {
            EXPECT_EQ(*theirs, *ours);
        }
    }
    const std::string thrown = message_thrown<DataError>([&] {
        read_satellite_list(comma_end + "\x1A", "L");
    });
    EXPECT_EQ(thrown, "L:1: an end mark (Ctrl+Z) where the next record should begin");
}

struct ListCase {
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> records;  // position text, name
};

// The item syntax's cases, each a whole file and the records it holds.
TEST(ListReader, ReadsItemsAsVeldaroDoes) {
    const ListCase cases[] = {
        {"101,ALPHA 1\r\n", {{"101", "ALPHA 1"}}},
        {"  97.5 , BETA K2 \r\n", {{"97.5", "BETA K2 "}}},
        {"101 ALPHA 1\r\n", {{"101", "ALPHA 1"}}},
        {"131,\"GAMMA, K\"\r\n", {{"131", "GAMMA, K"}}},
        {"69\r\nDELTA 2\r\n", {{"69", "DELTA 2"}}},
        {"101,ALPHA 1\n87,BETA K1\n", {{"101", "ALPHA 1"}, {"87", "BETA K1"}}},
        {"12X,ABC\r\n", {{"12X", "ABC"}}},
        {"\t101,X\r\n", {{"\t101", "X"}}},
        {",NAME\r\n", {{"", "NAME"}}},
        {"99,\r\nNEXT 1\r\n", {{"99", ""}, {"NEXT", "1"}}},
        {"99,\"LAST\"", {{"99", "LAST"}}},
        {"101,ALPHA 1\r\n\x1A", {{"101", "ALPHA 1"}}},
        {"101,ALPHA 1\r", {{"101", "ALPHA 1"}}},
        {"101,A\r\n\x1A" "102,B\r\n", {{"101", "A"}}},
        {"19.2E,ASTRA 1\r\n", {{"19.2E", "ASTRA 1"}}},
        {"", {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::vector<ListRecord> got = read_list_records(c.bytes, "L");
        ASSERT_EQ(got.size(), c.records.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].position, c.records[i].first);
            EXPECT_EQ(got[i].name, c.records[i].second);
        }
    }
}

// A position item in degrees west: a number as veldaro reads it (its
// exponent and &H forms too), or a longitude with its letter, which
// veldaro would read as 0. The expected values are the texts' own.
TEST(ListReader, ReadsAPositionAsItsNumberOrItsLetter) {
    const std::pair<std::string, double> cases[] = {
        {"101", 101},     {"-19.2", -19.2},  {"+5", 5},       {"1E2", 100},     {"1.5E1", 15},
        {"&H65", 101},    {"360", 360},      {"-360", -360},  {"19.2E", -19.2}, {"19.2e", -19.2},
        {"101W", 101},    {"0.8w", 0.8},     {"180E", -180},  {"180W", 180},    {".5E", -0.5},
        {"0E", 0},
    };
    for (const auto& [text, west] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(list_position_w(text), west);
    }
    EXPECT_FALSE(std::signbit(list_position_w("0E")));  // no negative zero for a slot on the meridian
}

// Each way a position can be misread is bad data at its line, saying what
// was read and what a record begins with. The messages are spelled out.
TEST(ListReader, APositionThatCannotBeReadIsBadDataAtItsLine) {
    const std::string FORM =
        "; a record begins with degrees west, east negative (-19.2), or a longitude with its letter (19.2E)";
    const std::string SPLIT = "' on the same line: a blank or a comma inside a position (19.2E, not 19,2E or 19.2 "
                              "E) or a comma in a name (quote it)?";
    const std::pair<std::string, std::string> cases[] = {
        {"101,A\r\nabc,BAD\r\n", "L:2: the position 'abc' is not a number" + FORM},
        {"12X,ABC\r\n", "L:1: the position '12X' is not a number" + FORM},
        {"19.2EX,ABC\r\n", "L:1: the position '19.2EX' is not a number" + FORM},
        {"nan,X\r\ninf,Y\r\n", "L:1: the position 'nan' is not a number" + FORM},
        {"1234567890123456789,X\r\n", "L:1: the position '1234567890123456789' is not a number" + FORM},
        {"\t101,X\r\n", "L:1: the position '\\t101' is not a number" + FORM},
        {"400,X\r\n", "L:1: the position '400' is more than a whole turn, 360 degrees" + FORM},
        {"1E30,X\r\n", "L:1: the position '1E30' is more than a whole turn, 360 degrees" + FORM},
        {"190E,X\r\n", "L:1: the position '190E' is more than 180 degrees from Greenwich" + FORM},
        {"-19.2E,X\r\n", "L:1: the position '-19.2E' is not a longitude with its letter" + FORM},
        {"1e2E,X\r\n", "L:1: the position '1e2E' is not a longitude with its letter" + FORM},
        {",NAME\r\n", "L:1: a comma where a record's position should be" + FORM},
        {"101,A\r\n\r\n102,B\r\n", "L:2: an empty line where a record should begin"},
        {"101,A\r\n19,2,ASTRA 1\r\n", "L:2: the position 'ASTRA' is not a number" + FORM +
                                          "; it follows the record '19,2" + SPLIT},
        {"19.2 E,ASTRA 1\r\n", "L:1: the position 'ASTRA' is not a number" + FORM +
                                   "; it follows the record '19.2,E" + SPLIT},
        {"99,\r\nNEXT 1\r\n", "L:2: the position 'NEXT' is not a number" + FORM},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(bytes);
        const std::string thrown = message_thrown<DataError>([&b = bytes] { read_satellite_list(b, "L"); });
        EXPECT_EQ(thrown, message);
    }
}

// A list veldaro-aim reads gives each record its name and position: 19.2E,
// the form --sat takes, is 19.2 east.
TEST(ListReader, GivesEachRecordItsNameAndPosition) {
    const std::vector<Satellite> got = read_satellite_list("19.2E,BAD\r\n101W,DIRECTV\r\n-13,HOT BIRD\r\n", "L");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].name, "BAD");
    EXPECT_DOUBLE_EQ(got[0].position_w, -19.2);
    EXPECT_EQ(got[1].name, "DIRECTV");
    EXPECT_DOUBLE_EQ(got[1].position_w, 101);
    EXPECT_EQ(got[2].name, "HOT BIRD");
    EXPECT_DOUBLE_EQ(got[2].position_w, -13);
}

TEST(ListReader, ABadRecordIsBadDataAtItsFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"101,\"ALPHA 1\" EXTRA\r\n", "L:1: the list ends inside the record of position 'EXTRA'"},
        {"101;ALPHA\r\n", "L:1: the list ends inside the record of position '101;ALPHA'"},
        {"101,A\r\n99,LAST", "L:2: the list ends inside the record of position '99': its name needs a line end after it"},
        {"99,LAST\x1A", "L:1: the list ends inside the record of position '99'"},
        {"99,LAST\r\n\r\n", "L:2: an empty line or blanks after the last record"},
        {"101,ALPHA 1\r\n   ", "L:2: blanks after the last record, where a position should begin"},
        {"101,A\n1E39,TOO FAR\n", "L:2: the position '1E39' is too large"},
        {"101,\"OPEN\n", "L:1: the list ends inside the record of position '101'"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(bytes);
        const std::string thrown = message_thrown<DataError>([&b = bytes] { read_list_records(b, "L"); });
        EXPECT_EQ(thrown.substr(0, message.size()), message) << thrown;
    }
    // Where the items are whole, the position is read before the name.
    EXPECT_EQ(message_thrown<DataError>([] { read_satellite_list("101,\"ALPHA 1\" EXTRA\r\n", "L"); }),
              "L:1: the position 'EXTRA' is not a number; a record begins with degrees west, east negative (-19.2), "
              "or a longitude with its letter (19.2E); it follows the record '101,ALPHA 1' on the same line: a blank "
              "or a comma inside a position (19.2E, not 19,2E or 19.2 E) or a comma in a name (quote it)?");
}

TEST(ListReader, AMissingFileOrADirectoryIsBadData) {
    TempDirectory dir;
    EXPECT_THROW(read_satellite_list_file(dir.path() / "none.lst"), DataError);
    EXPECT_THROW(read_satellite_list_file(dir.path()), DataError);
}

}  // namespace
}  // namespace veldaro::aim
