#include "textio/text_files.hpp"

#include <bit>
#include <cstdint>
#include <fcntl.h>
#include <grp.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "platform/file_system.hpp"
#include "support/expect_error.hpp"
#include "support/file_fixtures.hpp"
#include "support/recording_printer.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_keys.hpp"
#include "textio/run_state.hpp"

namespace veldaro {
namespace {

using testing::error_thrown;

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_in_child;
using testing::TempDirectory;
using testing::write_file;

constexpr Place OPEN_PLACE = 60001;
constexpr Place END_PLACE = 60002;
constexpr Place NUMBER_PLACE = 60003;
constexpr Place TEXT_PLACE = 60004;
constexpr Place WRITE_PLACE = 60005;
constexpr Place CLOSE_PLACE = 60006;
constexpr int LIST = 2;
constexpr int REPORT = 1;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// The error number a call raises, or 0 when it returns.
template <typename Call>
int error_of(Call call) {
    const std::optional<RunError> e = testing::caught<RunError>(call);
    return e ? e->number : 0;
}

struct Record {
    float position;
    std::string name;
};

enum class Ending { End, ErrorOnPosition, ErrorOnName };

struct ListReading {
    std::vector<Record> records;
    Ending ending = Ending::End;
    float position_before_error = 0;  // for ErrorOnName
};

// The report loop over an open list: the end test before each record, then
// the position and the name.
ListReading read_list(RunState& run) {
    ListReading out;
    while (!at_end_of_file(run, LIST, END_PLACE)) {
        float position = 0;
        try {
            position = store_single(read_number_item(run, LIST, NUMBER_PLACE));
        } catch (const RunError& e) {
            EXPECT_EQ(e.number, ERR_READ_PAST_END);
            EXPECT_EQ(e.place, NUMBER_PLACE);
            out.ending = Ending::ErrorOnPosition;
            return out;
        }
        try {
            out.records.push_back({position, read_text_item(run, LIST, TEXT_PLACE)});
        } catch (const RunError& e) {
            EXPECT_EQ(e.number, ERR_READ_PAST_END);
            EXPECT_EQ(e.place, TEXT_PLACE);
            out.ending = Ending::ErrorOnName;
            out.position_before_error = position;
            return out;
        }
    }
    return out;
}

void expect_reading(const ListReading& got, const std::vector<Record>& records, Ending ending,
                    float position_before_error = 0) {
    ASSERT_EQ(got.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(bits(got.records[i].position), bits(records[i].position));
        EXPECT_EQ(got.records[i].name, records[i].name);
    }
    EXPECT_EQ(got.ending, ending);
    if (ending == Ending::ErrorOnName) {
        EXPECT_EQ(bits(got.position_before_error), bits(position_before_error));
    }
}

class TextFileTest : public ::testing::Test {
protected:
    void open_list(std::string_view content) {
        write_file("SATELLIT.LST", content);
        open_file(run, "I", LIST, "SATELLIT.LST", OPEN_PLACE);
    }
    OpenFile& entry(int number) {
        for (OpenFile& f : run.files.entries) {
            if (f.number == number) return f;
        }
        throw std::logic_error("not open");
    }
    // A list of 32-byte records "NNN,<tag> n" padded with blanks, CR LF.
    static std::string records_of_32_bytes(int count, std::string_view tag) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            std::string line = std::to_string(100 + i) + "," + std::string(tag) + " " + std::to_string(i);
            line.resize(30, ' ');
            out += line + "\r\n";
        }
        return out;
    }

    TempDirectory dir;
    RunState run;
};

TEST_F(TextFileTest, ListEdgeCases) {
    struct Row {
        const char* what;
        std::string content;
        std::vector<Record> records;
        Ending ending;
        float position_before_error = 0;
    };
    const std::vector<Row> rows = {
        {"one record", "101,ALPHA 1\r\n", {{101, "ALPHA 1"}}, Ending::End},
        {"blanks around the items", "  97.5 , BETA K2 \r\n", {{97.5f, "BETA K2 "}}, Ending::End},
        {"a blank separates", "101 ALPHA 1\r\n", {{101, "ALPHA 1"}}, Ending::End},
        {"quoted name with a comma", "131,\"GAMMA, K\"\r\n", {{131, "GAMMA, K"}}, Ending::End},
        {"record over two lines", "69\r\nDELTA 2\r\n", {{69, "DELTA 2"}}, Ending::End},
        {"line feeds alone", "101,ALPHA 1\n87,BETA K1\n", {{101, "ALPHA 1"}, {87, "BETA K1"}}, Ending::End},
        {"number then letters", "12X,ABC\r\n", {{12, "ABC"}}, Ending::End},
        {"no number", "ABC,DEF\r\n", {{0, "DEF"}}, Ending::End},
        {"exponents", "1E2,X\r\n1.5E1,Y\r\n", {{100, "X"}, {15, "Y"}}, Ending::End},
        {"radix form", "&H65,X\r\n", {{101, "X"}}, Ending::End},
        {"leading tab", "\t101,X\r\n", {{0, "X"}}, Ending::End},
        {"exponent without digits", "1E,X\r\n", {{0, "X"}}, Ending::End},
        {"empty position", ",NAME\r\n", {{0, "NAME"}}, Ending::End},
        {"empty name", "99,\r\nNEXT 1\r\n", {{99, ""}, {0, "1"}}, Ending::End},
        {"text after a quoted name", "101,\"ALPHA 1\" EXTRA\r\n", {{101, "ALPHA 1"}}, Ending::ErrorOnName, 0},
        {"semicolon is no separator", "101;ALPHA\r\n", {}, Ending::ErrorOnName, 101},
        {"no line end after the name", "99,LAST", {}, Ending::ErrorOnName, 99},
        {"quoted last name, no line end", "99,\"LAST\"", {{99, "LAST"}}, Ending::End},
        {"end mark right after the name", "99,LAST\x1A", {}, Ending::ErrorOnName, 99},
        {"end mark after the line end", "101,ALPHA 1\r\n\x1A", {{101, "ALPHA 1"}}, Ending::End},
        {"carriage return alone", "101,ALPHA 1\r", {{101, "ALPHA 1"}}, Ending::End},
        {"blank line at the end", "99,LAST\r\n\r\n", {{99, "LAST"}}, Ending::ErrorOnName, 0},
        {"blanks at the end", "101,ALPHA 1\r\n   ", {{101, "ALPHA 1"}}, Ending::ErrorOnPosition},
        {"nothing after the end mark is read", "101,A\r\n\x1A" "102,B\r\n", {{101, "A"}}, Ending::End},
        {"empty file", "", {}, Ending::End},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        open_list(row.content);
        expect_reading(read_list(run), row.records, row.ending, row.position_before_error);
        if (row.ending != Ending::End) {
            // Once a read has met the end, every later read meets it again.
            EXPECT_TRUE(at_end_of_file(run, LIST, END_PLACE));
            EXPECT_EQ(error_of([&] { read_text_item(run, LIST, TEXT_PLACE); }), ERR_READ_PAST_END);
            EXPECT_EQ(error_of([&] { read_number_item(run, LIST, NUMBER_PLACE); }), ERR_READ_PAST_END);
        }
        close_file(run, LIST, CLOSE_PLACE);
        EXPECT_TRUE(run.files.entries.empty());
    }
}

TEST_F(TextFileTest, ItemsLongerThan255CharactersAreCut) {
    const std::string long_name(300, 'N');
    const std::string quoted(260, 'Q');
    const std::string long_number = "1" + std::string(254, 'X') + "7";
    open_list("1," + long_name + "\r\n2,\"" + quoted + "\"\r\n" + long_number + ",X\r\n");
    EXPECT_EQ(read_number_item(run, LIST, NUMBER_PLACE), 1);
    EXPECT_EQ(read_text_item(run, LIST, TEXT_PLACE), std::string(255, 'N'));
    // The rest of the unquoted name is the next item.
    EXPECT_EQ(read_number_item(run, LIST, NUMBER_PLACE), 0);  // NNNNN...
    EXPECT_EQ(read_number_item(run, LIST, NUMBER_PLACE), 2);
    EXPECT_EQ(read_text_item(run, LIST, TEXT_PLACE), std::string(255, 'Q'));
    // The rest of the quoted text and its closing quote are left over.
    EXPECT_EQ(read_text_item(run, LIST, TEXT_PLACE), "QQQQQ\"");
    // A 256-character position: its first 255 give 1, the 256th is the next item.
    EXPECT_EQ(read_number_item(run, LIST, NUMBER_PLACE), 1);
    EXPECT_EQ(read_number_item(run, LIST, NUMBER_PLACE), 7);
    EXPECT_EQ(read_text_item(run, LIST, TEXT_PLACE), "X");
    EXPECT_TRUE(at_end_of_file(run, LIST, END_PLACE));
}

TEST_F(TextFileTest, ItemsAndLineEndsSplitAcrossChunks) {
    // The first record is padded so that the second starts at `offset`.
    struct Row {
        const char* what;
        std::size_t second_record_at;
        std::string second_record;
        Record expected;
    };
    const Row rows[] = {
        {"name across the chunk edge", 120, "2,SPLIT ACROSS CHUNKS\r\n", {2, "SPLIT ACROSS CHUNKS"}},
        {"number across the chunk edge", 126, "12345,X\r\n", {12345, "X"}},
        {"comma at the last byte", 126, "7,Y\r\n", {7, "Y"}},
        {"quoted name across the edge", 121, "3,\"A,B\r\nC\"\r\n", {3, "A,B\r\nC"}},
        {"closing quote at the last byte", 122, "4,\"QQ\"\r\n", {4, "QQ"}},
        {"record starts a chunk", 128, "5,Z\r\n", {5, "Z"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string first = "1,";
        first += std::string(row.second_record_at - 4, 'A') + "\r\n";
        open_list(first + row.second_record);
        expect_reading(read_list(run), {{1, std::string(row.second_record_at - 4, 'A')}, row.expected},
                       Ending::End);
        close_file(run, LIST, CLOSE_PLACE);
    }

    struct LineEndRow {
        const char* what;
        std::string line_end;  // ends the first record, whose last byte before it is at 126
    };
    const LineEndRow line_ends[] = {
        {"CR at the last byte, LF first in the next chunk", "\r\n"},
        {"LF at the last byte", "\n"},
        {"LF then CR across the edge", "\n\r"},
        {"CR LF LF across the edge", "\r\n\n"},
    };
    for (const LineEndRow& row : line_ends) {
        SCOPED_TRACE(row.what);
        const std::string name(127 - 2, 'B');
        open_list("1," + name + row.line_end + "2,C\r\n");
        expect_reading(read_list(run), {{1, name}, {2, "C"}}, Ending::End);
        close_file(run, LIST, CLOSE_PLACE);
    }
}

TEST_F(TextFileTest, EndMarkAtAChunkEdge) {
    const std::string line = "1," + std::string(124, 'E') + "\r\n";  // exactly 128 bytes
    const std::string comma_line = "1," + std::string(125, 'E') + ",";
    struct Row {
        const char* what;
        std::string content;
        Ending ending;
    };
    const Row rows[] = {
        // Looking for line feeds after the CR LF reads the next chunk.
        {"end mark first in the second chunk", line + "\x1A", Ending::End},
        {"end mark first in the second chunk, more after it", line + "\x1A" "2,F\r\n", Ending::End},
        {"end mark at the last byte of a chunk", "1," + std::string(123, 'E') + "\r\n\x1A" "2,F\r\n", Ending::End},
        // A comma is used up without looking further, and the end test never
        // reads: the chunk is used up but the file is longer, so the next
        // position is read and meets the end mark.
        {"end mark after a comma that ends a chunk", comma_line + "\x1A", Ending::ErrorOnPosition},
        {"comma that ends the file at a chunk edge", comma_line, Ending::End},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        open_list(row.content);
        const ListReading got = read_list(run);
        ASSERT_EQ(got.records.size(), 1u);
        EXPECT_EQ(got.records[0].name.size(), row.content.find_first_of(",\r", 2) - 2);
        EXPECT_EQ(got.ending, row.ending);
        close_file(run, LIST, CLOSE_PLACE);
    }
}

TEST_F(TextFileTest, ReadsAreWholeChunksOfTheFileAsItIsThen) {
    // Ten 32-byte records. After the open the file is rewritten with other
    // names: the first chunk (records 1 to 4) was read at the open, the
    // later ones are read when they are reached, 128 bytes at a time.
    open_list(records_of_32_bytes(10, "OLD"));
    write_file("SATELLIT.LST", records_of_32_bytes(10, "NEW"));
    const ListReading got = read_list(run);
    ASSERT_EQ(got.records.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.records[i].name.substr(0, 3), i < 4 ? "OLD" : "NEW");
    }
    EXPECT_EQ(got.ending, Ending::End);
}

TEST_F(TextFileTest, OneReadCallPerChunkAndNoneForTheEndTest) {
    if (!testing::call_counts()) GTEST_SKIP() << "the kernel does not count system calls in /proc/self/io";
    struct Row {
        const char* what;
        std::string content;
        std::uint64_t reads_at_open;
        std::uint64_t reads_in_all;
        Ending ending;
    };
    // 128 bytes each: the last name ends the file without a line end, or
    // with a comma, which is used up without looking further.
    const std::string last_unended = records_of_32_bytes(3, "R") + "103," + std::string(28, 'L');
    const std::string last_comma = records_of_32_bytes(3, "R") + "103," + std::string(27, 'L') + ",";
    // Looking for more line feeds after the last CR LF of a full chunk
    // makes one more read, which finds nothing.
    const Row rows[] = {
        {"128 bytes", records_of_32_bytes(4, "R"), 1, 2, Ending::End},
        {"256 bytes", records_of_32_bytes(8, "R"), 1, 3, Ending::End},
        {"320 bytes", records_of_32_bytes(10, "R"), 1, 3, Ending::End},
        {"empty", "", 1, 1, Ending::End},
        {"128 bytes, last name ended by a comma", last_comma, 1, 1, Ending::End},
        {"128 bytes, last name without a line end", last_unended, 1, 2, Ending::ErrorOnName},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        write_file("SATELLIT.LST", row.content);
        const auto before = *testing::call_counts();
        open_file(run, "I", LIST, "SATELLIT.LST", OPEN_PLACE);
        EXPECT_EQ(testing::read_calls_since(before), row.reads_at_open);
        const auto start = *testing::call_counts();
        EXPECT_EQ(read_list(run).ending, row.ending);
        EXPECT_TRUE(at_end_of_file(run, LIST, END_PLACE));
        EXPECT_EQ(testing::read_calls_since(start) + row.reads_at_open, row.reads_in_all);
        close_file(run, LIST, CLOSE_PLACE);
    }
}

TEST_F(TextFileTest, ListOverFourGigabytesKeepsItsWholeSize) {
    const std::uint64_t size = (std::uint64_t{1} << 32) + 64;
    {
        const int fd = ::open("SATELLIT.LST", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const bool sparse = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
        ::close(fd);
        if (!sparse) GTEST_SKIP() << "this file system cannot hold a sparse file over 4 GiB";
    }
    open_file(run, "I", LIST, "SATELLIT.LST", OPEN_PLACE);
    EXPECT_EQ(entry(LIST).size_at_open, size);
    EXPECT_EQ(entry(LIST).position, 128u);
    EXPECT_FALSE(at_end_of_file(run, LIST, END_PLACE));
}

TEST_F(TextFileTest, ReportPiecesReachTheFileAtOnceOneCallEach) {
    write_file("REPORT.TXT", "old contents");
    open_file(run, "O", REPORT, "REPORT.TXT", OPEN_PLACE);
    EXPECT_EQ(read_file("REPORT.TXT"), "");  // emptied at the open
    std::string expected;
    const std::string_view pieces[] = {"LOCATED AT ", " 34 ", ".", "", "\r\n", "\x1A"};
    for (std::string_view piece : pieces) {
        SCOPED_TRACE(std::string(piece));
        const auto before = testing::call_counts();
        write_text(run, REPORT, piece, WRITE_PLACE);
        expected += piece;
        EXPECT_EQ(read_file("REPORT.TXT"), expected);
        if (before) {
            EXPECT_EQ(testing::write_calls_since(*before), piece.empty() ? 0u : 1u);
        }
    }
    EXPECT_EQ(file_print_column(run, REPORT, WRITE_PLACE), static_cast<int>(expected.size()));
    const auto before = testing::call_counts();
    write_line_end(run, REPORT, WRITE_PLACE);
    if (before) {
        EXPECT_EQ(testing::write_calls_since(*before), 1u);
    }
    expected += "\r\n";
    EXPECT_EQ(read_file("REPORT.TXT"), expected);
    EXPECT_EQ(file_print_column(run, REPORT, WRITE_PLACE), 0);
    write_text(run, REPORT, "AB", WRITE_PLACE);
    EXPECT_EQ(file_print_column(run, REPORT, WRITE_PLACE), 2);
    close_file(run, REPORT, CLOSE_PLACE);
    EXPECT_EQ(read_file("REPORT.TXT"), expected + "AB");  // nothing added at the close
}

TEST_F(TextFileTest, ReportNamesAsDosSawThem) {
    fs::create_directory("out");
    write_file("existing.txt", "old");
    write_file("out/r.txt", "old");
    struct Row {
        const char* what;
        std::string name;
        fs::path file;  // where the report lands
    };
    const std::string long_name(300, 'l');
    const Row rows[] = {
        {"lower case creates the upper-case name", "report.txt", "REPORT.TXT"},
        {"existing file in another case is the same file", "Existing.Txt", "existing.txt"},
        {"backslash separates directories", "out\\r.txt", "out/r.txt"},
        {"forward slash too", "./OUT/new.txt", "out/NEW.TXT"},
        {"absolute path", (dir.path() / "abs.txt").string(), dir.path() / "ABS.TXT"},
        {"drive letter is dropped", "c:drive.txt", "DRIVE.TXT"},
        {"300 characters are cut to 255", long_name, std::string(255, 'L')},
        {"device name without its colon", "lpt1", "LPT1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        open_file(run, "o", REPORT, row.name, OPEN_PLACE);
        EXPECT_TRUE(fs::exists(row.file));
        EXPECT_EQ(read_file(row.file), "");
        write_text(run, REPORT, "new", WRITE_PLACE);
        close_file(run, REPORT, CLOSE_PLACE);
        EXPECT_EQ(read_file(row.file), "new");
    }
    EXPECT_FALSE(fs::exists("EXISTING.TXT"));
    EXPECT_FALSE(fs::exists("out/R.TXT"));
    EXPECT_FALSE(fs::exists("report.txt"));
}

TEST_F(TextFileTest, FailingOpensRaiseTheirNumberAndLeaveNoEntry) {
    fs::create_directory("out");
    write_file("READ.ME", "");
    open_file(run, "I", 3, "READ.ME", OPEN_PLACE);  // an entry that must stay alone in the table
    struct Row {
        const char* what;
        std::string_view mode;
        std::string name;
        int error;
    };
    const Row rows[] = {
        {"empty name", "O", "", ERR_BAD_FILE_NAME},
        {"mode neither input nor output", "A", "OTHER.TXT", ERR_BAD_FILE_MODE},
        {"missing list", "I", "SATELLIT.LST", ERR_FILE_NOT_FOUND},
        {"missing directory", "O", "NODIR\\R.TXT", ERR_PATH_NOT_FOUND},
        {"directory as the report", "O", "out", ERR_ACCESS_DENIED},
        {"file number already open", "O", "OTHER.TXT", ERR_INTERNAL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int number = row.error == ERR_INTERNAL ? 3 : REPORT;
        const RunError e = error_thrown([&] {
            open_file(run, row.mode, number, row.name, OPEN_PLACE);
        }, RunError(0, 0));
        EXPECT_EQ(e.number, row.error);
        EXPECT_EQ(e.place, OPEN_PLACE);
        ASSERT_EQ(run.files.entries.size(), 1u);
        EXPECT_EQ(run.files.entries[0].number, 3);
    }
    EXPECT_FALSE(fs::exists("OTHER.TXT"));
}

TEST_F(TextFileTest, ReadOnlyReportIsAccessDenied) {
    write_file("LOCKED.TXT", "keep");
    fs::permissions("LOCKED.TXT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path(), fs::perms::all);
    const int result = run_in_child([] {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 254;
        }
        RunState child;
        const int error = error_of([&] { open_file(child, "O", REPORT, "locked.txt", OPEN_PLACE); });
        return child.files.entries.empty() ? error : 253;
    });
    EXPECT_EQ(result, ERR_ACCESS_DENIED);
    EXPECT_EQ(read_file("LOCKED.TXT"), "keep");
}

TEST_F(TextFileTest, FullDiskIsErrorSixtyOneAndTheReportKeepsWhatCameBefore) {
    // A real file-size limit of 50 bytes: the third piece crosses it.
    const int result = run_in_child([] {
        file_system_start();
        const rlimit limit{50, 50};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 254;
        RunState child;
        open_file(child, "O", REPORT, "FULL.TXT", OPEN_PLACE);
        return error_of([&] {
            write_text(child, REPORT, std::string(20, 'a'), WRITE_PLACE);
            write_line_end(child, REPORT, WRITE_PLACE);
            write_text(child, REPORT, std::string(40, 'b'), WRITE_PLACE);
            write_line_end(child, REPORT, WRITE_PLACE);
        });
    });
    EXPECT_EQ(result, ERR_DISK_FULL);
    EXPECT_EQ(read_file("FULL.TXT"), std::string(20, 'a') + "\r\n" + std::string(28, 'b'));

    open_file(run, "O", REPORT, "/dev/full", OPEN_PLACE);
    EXPECT_EQ(error_of([&] { write_text(run, REPORT, "x", WRITE_PLACE); }), ERR_DISK_FULL);
    EXPECT_EQ(error_of([&] { write_line_end(run, REPORT, WRITE_PLACE); }), ERR_DISK_FULL);
    close_all_files(run);
}

TEST_F(TextFileTest, KeyboardAndNullDevicesTouchNoFile) {
    open_file(run, "O", REPORT, "kybd:report.txt", OPEN_PLACE);
    EXPECT_EQ(entry(REPORT).device, FileDevice::Keyboard);
    EXPECT_EQ(error_of([&] { write_text(run, REPORT, "x", WRITE_PLACE); }), ERR_BAD_FILE_MODE);
    EXPECT_EQ(error_of([&] { write_line_end(run, REPORT, WRITE_PLACE); }), ERR_BAD_FILE_MODE);
    close_file(run, REPORT, CLOSE_PLACE);

    open_file(run, "O", REPORT, "NULL:", OPEN_PLACE);
    EXPECT_EQ(entry(REPORT).device, FileDevice::Null);
    write_text(run, REPORT, "discarded", WRITE_PLACE);
    EXPECT_EQ(file_print_column(run, REPORT, WRITE_PLACE), 9);
    write_line_end(run, REPORT, WRITE_PLACE);
    EXPECT_EQ(file_print_column(run, REPORT, WRITE_PLACE), 0);
    close_file(run, REPORT, CLOSE_PLACE);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(TextFileTest, ScreenDeviceWritesAsTheScreenChannel) {
    testing::ScriptedKeys keys;
    run.keys = &keys;
    console_start(run.console, DisplayStart{}, nullptr);
    console_locate(run.console, 5, 1, WRITE_PLACE);
    open_file(run, "O", REPORT, "scrn:ignored", OPEN_PLACE);
    write_text(run, REPORT, "FIRST", WRITE_PLACE);
    EXPECT_EQ(file_print_column(run, REPORT, WRITE_PLACE), 5);
    write_line_end(run, REPORT, WRITE_PLACE);
    write_text(run, REPORT, std::string(78, 'x'), WRITE_PLACE);
    write_text(run, REPORT, "FIT", WRITE_PLACE);  // does not fit: the screen's rule starts a new row
    EXPECT_EQ(testing::row_text(run.console, 5), "FIRST");
    EXPECT_EQ(testing::row_text(run.console, 6), std::string(78, 'x'));
    EXPECT_EQ(testing::row_text(run.console, 7), "FIT");
    EXPECT_EQ(file_print_column(run, REPORT, WRITE_PLACE), 3);
    run.break_requested = true;
    keys.break_now();
    EXPECT_THROW(write_text(run, REPORT, "LATER", WRITE_PLACE), BreakRequest);
    close_file(run, REPORT, CLOSE_PLACE);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(TextFileTest, PrinterDevicesPrintOnTheirOwnPrinter) {
    for (std::size_t printer = 1; printer <= 3; ++printer) {
        SCOPED_TRACE(printer);
        RunState state;
        std::array<testing::RecordingPrinter, 3> ports;
        for (std::size_t i = 0; i < 3; ++i) state.printers[i].port = &ports[i];
        state.printers[printer - 1].column = 70;  // the printer's column carries over
        open_file(state, "O", REPORT, "LPT" + std::to_string(printer) + ":", OPEN_PLACE);
        EXPECT_EQ(file_print_column(state, REPORT, WRITE_PLACE), 70);
        write_text(state, REPORT, "0123456789", WRITE_PLACE);  // ends at column 80: the line ends
        write_text(state, REPORT, "AB", WRITE_PLACE);
        write_line_end(state, REPORT, WRITE_PLACE);
        EXPECT_EQ(ports[printer - 1].printed(), "0123456789\r\nAB\r\n");
        EXPECT_EQ(file_print_column(state, REPORT, WRITE_PLACE), 0);
        for (std::size_t other = 1; other <= 3; ++other) {
            if (other != printer) {
                EXPECT_EQ(ports[other - 1].calls(), 0u);
            }
        }
        ports[printer - 1].fail_at(ports[printer - 1].calls() + 2, PrinterStatus{.out_of_paper = true});
        const RunError e = error_thrown([&] {
            write_text(state, REPORT, "XYZ", WRITE_PLACE);
        }, RunError(0, 0));
        EXPECT_EQ(e.number, ERR_OUT_OF_PAPER);
        EXPECT_EQ(e.place, WRITE_PLACE);
        EXPECT_EQ(file_print_column(state, REPORT, WRITE_PLACE), 1);
        close_all_files(state);
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// COM1: and COM2: on a machine without the port. Where the port exists the
// test would write to real hardware, so it is skipped.
void expect_missing_serial_port(const char* name, const char* device) {
    const int probe = ::open(device, O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (probe >= 0) {
        ::close(probe);
        GTEST_SKIP() << device << " exists on this machine; the raw-output path is tested on a pseudo-terminal";
    }
    RunState run;
    const RunError e = error_thrown([&] {
        open_file(run, "O", REPORT, name, OPEN_PLACE);
    }, RunError(0, 0));
    EXPECT_EQ(e.number, ERR_DEVICE_UNAVAILABLE);
    EXPECT_TRUE(run.files.entries.empty());
}

TEST(SerialDevice, Com1WithoutAPortIsDeviceUnavailable) { expect_missing_serial_port("COM1:", "/dev/ttyS0"); }
TEST(SerialDevice, Com2WithoutAPortIsDeviceUnavailable) { expect_missing_serial_port("com2:9600,N,8", "/dev/ttyS1"); }

TEST_F(TextFileTest, ClosingReleasesTheHandles) {
    write_file("SATELLIT.LST", "1,A\r\n");
    open_file(run, "O", REPORT, "R.TXT", OPEN_PLACE);
    open_file(run, "I", LIST, "SATELLIT.LST", OPEN_PLACE);
    const int report_handle = entry(REPORT).handle;
    const int list_handle = entry(LIST).handle;
    close_file(run, 7, CLOSE_PLACE);  // not open: nothing happens
    EXPECT_EQ(run.files.entries.size(), 2u);
    close_file(run, REPORT, CLOSE_PLACE);
    EXPECT_EQ(::fcntl(report_handle, F_GETFD), -1);
    ASSERT_EQ(run.files.entries.size(), 1u);
    close_all_files(run);
    EXPECT_EQ(::fcntl(list_handle, F_GETFD), -1);
    EXPECT_TRUE(run.files.entries.empty());
}

}  // namespace
}  // namespace veldaro
