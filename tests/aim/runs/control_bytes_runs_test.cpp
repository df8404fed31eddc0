// Bytes that act on a terminal (OSC 0 setting its title, ESC [ 2 J
// clearing it, CSI as the raw byte 0x9b and as U+009B, the override
// U+202E, the separator U+2028, DEL, NUL) through the real binary: in
// the message of every option that quotes its value, a stray argument, an
// unknown option and a field a FILE:LINE message quotes; and through the
// csv, the json and the table written to a real terminal (a pty of
// script(1)) and to a pipe. The texts expected are the man page's
// notation written out by hand: a character as \u and the four hex digits
// of its code point, a byte that is not UTF-8 as \x and its two.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"
#include "support/real_tool.hpp"

namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::lines_of;
using veldaro::testing::ProgramRun;
using veldaro::testing::run_tool;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
using namespace std::string_literals;

const std::string HOSTILE = "\x1B]0;pwn\x07" "\x1B[2J" "\x9B" "\xC2\x9B" "\xE2\x80\xAE" "\xE2\x80\xA8" "\x7F";
const std::string SHOWN = R"(\u001b]0;pwn\u0007\u001b[2J\x9b\u009b\u202e\u2028\u007f)";

// No control byte but the line feeds, no byte past ASCII: every character
// the messages here hold is plain, so a raw 0x9b or a UTF-8 C1 would show.
void expect_plain(const std::string& text) {
    const auto plain = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= 0x20 && b < 0x7F) || b == '\n';
    };
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), plain)) << text;
}

// None of the hostile bytes raw, in a text that may hold other characters.
void expect_none_raw(const std::string& text) {
    for (const std::string& raw : {"\x1B"s, "\x07"s, "\x7F"s, "\0"s, "\xC2\x9B"s, "\xE2\x80\xAE"s, "\xE2\x80\xA8"s}) {
        EXPECT_EQ(text.find(raw), std::string::npos) << text;
    }
}

std::string replaced(std::string text, const std::string& mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

struct MessageCase {
    std::vector<std::string> arguments;  // {} stands for the hostile value
    int exit_status;
    std::string message;  // the first line of standard error, {} for the value as shown
};

class ControlBytesRuns : public ::testing::Test {
protected:
    void SetUp() override { write_file(dir_.path() / "s.csv", "name,lat,lon\nA,35,-106\n"); }
    TempDirectory dir_;
};

TEST_F(ControlBytesRuns, EveryMessageShowsTheValueItQuotes) {
    const std::vector<std::string> one = {"--site", "35,-106", "--sat", "101W", "--declination", "0"};
    const std::vector<std::string> batch = {"--sites", "s.csv", "--sat", "101W", "--declination", "0"};
    const auto with = [](std::vector<std::string> base, std::vector<std::string> more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    const std::vector<MessageCase> cases = {
        {{"--site", "{}"}, 2, "latitude: expected a number at '{}'"},
        {{"--site", "35,-106", "--declination", "{}"}, 2,
         "--declination '{}': give auto or degrees from -180 to 180, east positive, or with a letter, as 1.3W"},
        {{"--site", "35,-106", "--date", "{}"}, 2, "--date '{}': write a date as 2026-07-01 or a decimal year as 2026.5"},
        {with(one, {"--height", "{}"}), 2,
         "height: '{}' is not a height; write metres, as 1600 or 1600m, or feet, as 5250ft"},
        {with(one, {"--list", "{}"}), 1, "{}: cannot open: No such file or directory"},
        {{"--sites", "{}", "--sat", "101W", "--declination", "0"}, 1, "{}: cannot open: No such file or directory"},
        {with(one, {"--horizon", "{}"}), 1, "{}: cannot open: No such file or directory"},
        {with(one, {"--pol-offsets", "{}"}), 1, "{}: cannot open: No such file or directory"},
        {with(one, {"--min-elevation", "{}"}), 2, "Could not convert: --min-elevation = {}"},
        {with(one, {"--format", "{}"}), 2, "--format: {} not in {table,csv,json,geojson,geojsonseq,summary,summary-json}"},
        {with(one, {"--model", "{}"}), 2, "--model: {} not in {wgs84,sphere}"},
        {with(one, {"--jobs", "{}"}), 2, "--jobs: Value {} not in range 1 to 1024"},
        {with(one, {"--paper", "{}"}), 2, "--paper: {} not in {a4,letter}"},
        {with(one, {"--chart", "{}"}), 2, "--chart: {} not in {strip,polar}"},
        {with(one, {"--units", "{}"}), 2, "--units: {} not in {metric,imperial}"},
        {with(one, {"--sort", "{}"}), 2, "--sort: {} not in {list,azimuth,elevation}"},
        {with(one, {"--sun-outage", "{}"}), 2, "--sun-outage: Value {} not in range 1972 to 2100"},
        {with(one, {"--dish", "{}"}), 2, "--dish: Value {} not in range 0.300000 to 20.000000"},
        {with(one, {"--frequency", "{}"}), 2, "--frequency: Value {} not in range 2.000000 to 40.000000"},
        {with(one, {"--sight-length", "{}"}), 2, "--sight-length: give metres above 0 up to 100000, not '{}'"},
        {with(one, {"--skew-view", "{}"}), 2,
         "--skew-view '{}': give behind (from behind the dish, looking at the satellite) or front (facing the dish)"},
        {with(one, {"--pol-offset", "{}"}), 2, "--pol-offset '{}': write the slot and its offset in degrees, as 19.2E=-7"},
        {with(one, {"--dish-offset", "{}"}), 2, "--dish-offset '{}': give degrees from 0 to 45, as 22.3"},
        {with(one, {"--mount", "{}"}), 2, "--mount '{}': the one mount to give is motor (a motorised polar mount)"},
        {with(one, {"--obstacle", "{}"}), 2, "--obstacle: give a length above 0, as 20, 20m or 65ft, not '{}'"},
        {with(one, {"--obstacle-height", "{}"}), 2,
         "--obstacle-height: give a length above 0, as 20, 20m or 65ft, not '{}'"},
        {with(one, {"--tz", "{}"}), 2, "--tz: unknown time zone '{}': give an IANA name such as Europe/London, or local"},
        {with(batch, {"--columns", "{}"}), 2, "--columns '{}': give FIELD=COLUMN for each column, as lat=4 or lat=Latitude"},
        {with(batch, {"--keep", "{}"}), 1, "s.csv:1: no column is named '{}'; the header names name, lat, lon"},
        {with(batch, {"--delimiter", "{}"}), 2, "--delimiter '{}': give , ; or tab"},
        {with(batch, {"--encoding", "{}"}), 2, "--encoding '{}': give utf-8, windows-1252, latin-1 or utf-16"},
        {with(batch, {"--skip-rows", "{}"}), 2, "--skip-rows: Value {} not in range 0 to 1000000"},
        {with(batch, {"--report-dir", "d", "--report-name", "{}"}), 1,
         "s.csv: --report-name '{}': no column is named '{}'; the header names name, lat, lon"},
        {with(batch, {"--report-dir", "{}/d"}), 1, "--report-dir {}/d: cannot make the directory: No such file or directory"},
        {with(one, {"--sat", "{}"}), 2,
         "--sat '{}': no satellite of the list is named so; the nearest: "
         "STAR ONE D2, HORIZONS-3E, INTELSAT 19, SUPERBIRD-B3, OPTUS 10, JCSAT-2B"},
        {with(one, {"{}"}), 2, "The following argument was not expected: {}"},
        {with(one, {"--{}"}), 2, "unknown option --{}; did you mean --help?"},
        {with(one, {"--sat{}"}), 2, "unknown option --sat{}; did you mean --sat?"},
    };
    for (const MessageCase& c : cases) {
        std::vector<std::string> arguments;
        for (const std::string& a : c.arguments) arguments.push_back(replaced(a, "{}", HOSTILE));
        SCOPED_TRACE(c.message);
        const ProgramRun refused = aim(arguments, dir_.path());
        EXPECT_EQ(refused.exit_status, c.exit_status);
        expect_plain(refused.err);
        const std::vector<std::string> lines = lines_of(refused.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "veldaro-aim: " + replaced(c.message, "{}", SHOWN));
    }
}

// An output's path is quoted by its writer's message, whatever its words.
TEST_F(ControlBytesRuns, AnOutputsPathIsShownInItsMessage) {
    for (const std::string& option : {"--svg"s, "--kml"s, "--report"s}) {
        SCOPED_TRACE(option);
        const ProgramRun refused =
            aim({"--site", "35,-106", "--sat", "101W", "--declination", "0", option, HOSTILE + "/out"}, dir_.path());
        EXPECT_EQ(refused.exit_status, 1);
        expect_plain(refused.err);
        EXPECT_NE(refused.err.find(SHOWN + "/out"), std::string::npos) << refused.err;
    }
}

// A NUL a file's field holds no longer ends the message quoting it, at the
// end of a run or as a row --keep-going passes over.
TEST_F(ControlBytesRuns, ANulInAFieldIsShownAndTheMessageGoesOn) {
    write_file(dir_.path() / "n.csv", "name,lat,lon\nA,35\0\x1B[2Jx,-106\n"s);
    const std::string expected = R"(veldaro-aim: n.csv:2: row 2 (A): latitude '35\u0000\u001b[2Jx': text left over: '\u0000\u001b[2Jx')";
    const ProgramRun ended = aim({"--sites", "n.csv", "--sat", "101W", "--declination", "0"}, dir_.path());
    EXPECT_EQ(ended.exit_status, 1);
    EXPECT_EQ(ended.err, expected + "\n");
    const ProgramRun passed = aim({"--sites", "n.csv", "--sat", "101W", "--declination", "0", "--keep-going"}, dir_.path());
    EXPECT_EQ(passed.exit_status, 1);
    EXPECT_EQ(passed.err, expected + "\nveldaro-aim: n.csv: 1 row skipped for the errors above\n");
}

// A name of code page 437 (its 0x82 is e acute) and one of UTF-8 show the
// same ESC the same way: a control is one character in both.
TEST_F(ControlBytesRuns, AControlIsShownAlikeWhateverTheNamesCharacterSet) {
    write_file(dir_.path() / "C.LST", "101,\"X\x1B[2J\x82\"\r\n139,\"Y\x1B[2J\xC3\xA9\"\r\n");
    const ProgramRun table = aim({"--site", "35,-106", "--list", "C.LST", "--declination", "0"}, dir_.path());
    ASSERT_EQ(table.exit_status, 0) << table.err;
    EXPECT_NE(table.out.find(R"(X\u001b[2J)" "\xC3\xA9  101.0W"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find(R"(Y\u001b[2J)" "\xC3\xA9  139.0W"), std::string::npos) << table.out;
}

// Runs the binary with standard output (and error) a pseudo-terminal of
// script(1); returns what the terminal received, its line ends as written.
std::string on_a_terminal(const std::vector<std::string>& arguments, const TempDirectory& dir) {
    std::string command = "'"s + VELDARO_AIM_BINARY + "'";
    for (const std::string& a : arguments) command += " '" + a + "'";
    const ProgramRun run = run_tool("script", "bsdutils", {"--quiet", "--return", "--command", command, "/dev/null"},
                                    dir.path());
    EXPECT_EQ(run.exit_status, 0) << run.err;
    std::string out = run.out;
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());  // the terminal's CR LF
    return out;
}

class TerminalBytesRuns : public ControlBytesRuns {
protected:
    void SetUp() override {
        // Valid UTF-8 (a sites file that is not would be read as Windows-1252),
        // a NUL in the kept field, a list with the satellite's name.
        write_file(dir_.path() / "h.csv", "name,lat,lon,note\n\"K" + VALUE + "\",35,-106,\"n\0\x1B[2J\"\n"s);
        write_file(dir_.path() / "L.LST", "101,\"S" + VALUE + "\"\r\n");
    }
    const std::vector<std::string> batch_ = {"--sites", "h.csv", "--list", "L.LST", "--declination", "0", "--keep", "note"};
    static inline const std::string VALUE = "\x1B]0;pwn\x07" "\xC2\x9B" "\xE2\x80\xAE" "\xE2\x80\xA8" "\x7F";
    static inline const std::string VALUE_SHOWN = R"(\u001b]0;pwn\u0007\u009b\u202e\u2028\u007f)";
    static inline const std::string ROW_END =
        ",35.000000,-106.000000,0.0,0.00,given,S"s + "\x1F" + ",-101.00,171.32,49.02,171.32,-7.14,37135.1,true,,123.869";
};

TEST_F(TerminalBytesRuns, TheCsvToATerminalShowsThemAndToAPipeKeepsThem) {
    const auto row = [](const std::string& note, const std::string& value) {
        return note + ",K" + value + replaced(ROW_END, "\x1F", value);
    };
    const std::vector<std::string> csv = veldaro::aim::testing::with(batch_, {"--format", "csv"});
    const std::vector<std::string> shown = lines_of(on_a_terminal(csv, dir_));
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[1], row(R"(n\u0000\u001b[2J)", VALUE_SHOWN));
    expect_plain(shown[1]);
    const ProgramRun piped = aim(csv, dir_.path());
    ASSERT_EQ(piped.exit_status, 0) << piped.err;
    EXPECT_EQ(lines_of(piped.out).at(1), row("n\0\x1B[2J"s, VALUE));
}

TEST_F(TerminalBytesRuns, TheJsonToATerminalStaysJsonAndReadsBackTheName) {
    const std::string shown = on_a_terminal(veldaro::aim::testing::with(batch_, {"--format", "json"}), dir_);
    expect_none_raw(shown);
    EXPECT_NE(shown.find(R"("K\u001b]0;pwn\u0007\u009b\u202e\u2028\u007f")"), std::string::npos) << shown;
    const nlohmann::json read = nlohmann::json::parse(shown);
    EXPECT_EQ(read["site"]["name"], "K" + VALUE);
    EXPECT_EQ(read["fields"]["note"], "n\0\x1B[2J"s);
}

TEST_F(TerminalBytesRuns, TheTableToATerminalShowsThem) {
    const std::string table = on_a_terminal(
        {"--site", "35,-106", "--name", "N" + VALUE, "--list", "L.LST", "--declination", "0"}, dir_);
    expect_none_raw(table);
    EXPECT_NE(table.find("Site          N" + VALUE_SHOWN + "\n"), std::string::npos) << table;
    // The satellite's column is 20 wide: 19 characters and an ellipsis.
    EXPECT_NE(table.find("\nS" R"(\u001b]0;pwn\u0007)" "\xE2\x80\xA6  101.0W"), std::string::npos) << table;
}

}  // namespace
