#include "satlist/satellite_list.hpp"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "support/expect_error.hpp"
#include "support/file_fixtures.hpp"
#include "textio/run_state.hpp"

namespace veldaro {
namespace {

using testing::error_thrown;

using testing::TempDirectory;
using testing::write_file;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

class SatelliteListTest : public ::testing::Test {
protected:
    // The report loop of one run over the list.
    std::vector<SatelliteEntry> read_whole_list() {
        std::vector<SatelliteEntry> entries;
        open_satellite_list(run);
        while (!satellite_list_at_end(run)) entries.push_back(read_satellite_entry(run));
        close_satellite_list(run);
        EXPECT_TRUE(run.files.entries.empty());
        return entries;
    }

    // The error a read of the whole list raises, with its place.
    RunError error_reading(std::string_view list) {
        write_file("SATELLIT.LST", list);
        return testing::error_thrown([&] { read_whole_list(); }, RunError(0, 0));
    }

    TempDirectory dir;
    RunState run;
};

TEST_F(SatelliteListTest, RecordsComeInFileOrderStoredAsSingles) {
    write_file("SATELLIT.LST", "101,SATCOM F1\r\n139,GALAXY 1\r\n60,INTELSAT\r\n-170,EAST\r\n0.1,TENTH\r\n");
    const std::vector<SatelliteEntry> entries = read_whole_list();
    const std::vector<std::pair<float, std::string>> expected = {
        {101.0f, "SATCOM F1"}, {139.0f, "GALAXY 1"}, {60.0f, "INTELSAT"}, {-170.0f, "EAST"}, {0.1f, "TENTH"},
    };
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(bits(entries[i].position_w), bits(expected[i].first));
        EXPECT_EQ(entries[i].name, expected[i].second);
    }
}

TEST_F(SatelliteListTest, EmptyListHasNoRecords) {
    write_file("SATELLIT.LST", "");
    EXPECT_TRUE(read_whole_list().empty());
}

TEST_F(SatelliteListTest, ListIsFoundInLowerCase) {
    write_file("satellit.lst", "99,LOWER\r\n");
    const std::vector<SatelliteEntry> entries = read_whole_list();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "LOWER");
}

TEST_F(SatelliteListTest, FailuresRaiseTheirNumbersAtTheirOwnPlaces) {
    struct Row {
        const char* what;
        std::string list;
        int error;
        Place place;
    };
    const Row rows[] = {
        {"position too large for a single", "1E39,BIG\r\n", ERR_OVERFLOW, PLACE_SATLIST_STORE_POSITION},
        {"last name without a line end", "101,A\r\n99,LAST", ERR_READ_PAST_END, PLACE_SATLIST_READ_NAME},
        {"blanks after the last record", "101,A\r\n  ", ERR_READ_PAST_END, PLACE_SATLIST_READ_POSITION},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const RunError e = error_reading(row.list);
        EXPECT_EQ(e.number, row.error);
        EXPECT_EQ(e.place, row.place);
        EXPECT_EQ(run.arith.pending_fault, 0);
        close_satellite_list(run);
    }
}

TEST_F(SatelliteListTest, OverflowIsReportedBeforeTheNameIsRead) {
    write_file("SATELLIT.LST", "1E39,BIG\r\n");
    open_satellite_list(run);
    EXPECT_THROW(read_satellite_entry(run), RunError);
    EXPECT_EQ(read_text_item(run, SATELLITE_LIST_FILE, 60001), "BIG");
}

TEST_F(SatelliteListTest, MissingListIsFileNotFound) {
    const RunError e = error_thrown([&] { open_satellite_list(run); }, RunError(0, 0));
    EXPECT_EQ(e.number, ERR_FILE_NOT_FOUND);
    EXPECT_EQ(e.place, PLACE_SATLIST_OPEN);
    EXPECT_TRUE(run.files.entries.empty());
}

}  // namespace
}  // namespace veldaro
