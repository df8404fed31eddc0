// Names holding control characters (ESC [ 2 J, which clears a terminal;
// character 1; NUL; the C1 control NEL) through each output of the real
// binary: visible in text, the SVG well-formed (read by pugixml, drawn by
// rsvg-convert), the csv to a pipe keeping the bytes, json escaping them.
// The notation shown is the man page's: a character as \u and four hex
// digits of its code point, a byte that is not UTF-8 as \x and two.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/core/name_safety.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"
#include "support/real_tool.hpp"

namespace {

using veldaro::aim::shown_lines;
using veldaro::aim::shown_name;
using veldaro::aim::testing::aim;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::run_tool_ok;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
using namespace std::string_literals;

const std::string HOSTILE = "A\x1B[2JB\x01" "C\0D\xC2\x85" "E"s;  // NEL (U+0085) as UTF-8
const std::string SHOWN = R"(A\u001b[2JB\u0001C\u0000D\u0085E)";
// As a table's column of 20 shows it: 19 characters and an ellipsis.
const std::string SHOWN_CUT = R"(A\u001b[2JB\u0001C\)" "\xE2\x80\xA6";

TEST(NameSafety, ControlsAreShownAsEscapesAndAllElseStays) {
    struct Case {
        std::string name, shown;
    };
    const std::vector<Case> cases = {
        {HOSTILE, SHOWN},
        {"tab\tstays", "tab\tstays"},
        {"line\nend\r", R"(line\u000aend\u000d)"},
        {"del\x7F", R"(del\u007f)"},
        {"\xC2\x9F" "c1 last \xC2\xA0", R"(\u009fc1 last )" "\xC2\xA0"},  // U+009F, the last C1; U+00A0 no control
        {"\xEF\xBF\xBE" "\xEF\xBF\xBF", R"(\ufffe\uffff)"},              // non-characters XML forbids
        {"raw \x9B and \xC2\x9B", R"(raw \x9b and \u009b)"},            // CSI as a byte, and as U+009B
        {"cut \xE2\x80", R"(cut \xe2\x80)"},                          // a character the end cuts short
        {"long \xC0\xAF", R"(long \xc0\xaf)"},                        // '/' in an overlong form
        // Bidirectional controls and separators, each range's ends, and the characters beside them.
        {"\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F", R"(\u061c\u200e\u200f)"},
        {"\xE2\x80\xA7\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAE\xE2\x80\xAF",
         "\xE2\x80\xA7" R"(\u2028\u2029\u202a\u202e)" "\xE2\x80\xAF"},
        {"\xE2\x81\xA5\xE2\x81\xA6\xE2\x81\xA9\xE2\x81\xAA", "\xE2\x81\xA5" R"(\u2066\u2069)" "\xE2\x81\xAA"},
        {R"(a backslash \u001b stays)", R"(a backslash \u001b stays)"},
        {"Caf\xC3\xA9 \xC2\xA0 \xE2\x98\xBA \xF0\x9F\x9B\xB0", "Caf\xC3\xA9 \xC2\xA0 \xE2\x98\xBA \xF0\x9F\x9B\xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown_name(c.name), c.shown);
        EXPECT_EQ(shown_name(c.shown), c.shown);  // shown twice reads as shown once
    }
    EXPECT_EQ(shown_lines("a\x1B\nb\n"), R"(a\u001b)" "\nb\n");
}

// No byte of a C0 control but the line feeds that end the lines, nor DEL.
void expect_no_c0_controls(const std::string& text) {
    const auto control = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\n') || b == 0x7F;
    };
    EXPECT_EQ(std::count_if(text.begin(), text.end(), control), 0);
}

// Nor a C1 control.
void expect_no_controls(const std::string& text) {
    expect_no_c0_controls(text);
    EXPECT_EQ(text.find("\xC2\x85"), std::string::npos);
}

class ControlNamesRuns : public ::testing::Test {
protected:
    void SetUp() override {
        write_file(dir_.path() / "SATELLIT.LST", "101,\"" + HOSTILE + "\"\r\n139,Plain\r\n");
        write_file(dir_.path() / "sites.csv", "\"" + HOSTILE + "\",35,-106\n");
    }
    ProgramRun run(const std::vector<std::string>& arguments) const {
        return aim(with(arguments, {"--declination", "0"}), dir_.path());
    }
    TempDirectory dir_;
};

TEST_F(ControlNamesRuns, TheTableShowsThemVisiblyAndStaysAligned) {
    for (const std::string& site_option : {"--sites"s, "--site"s}) {
        SCOPED_TRACE(site_option);
        const ProgramRun table = site_option == "--sites" ? run({"--sites", "sites.csv"})
                                                          : run({"--site", "35,-106", "--name", "S\x1B[2J\x01T"});
        ASSERT_EQ(table.exit_status, 0) << table.err;
        expect_no_controls(table.out);
        EXPECT_NE(table.out.find("\n" + SHOWN_CUT + "  101.0W"), std::string::npos) << table.out;
        EXPECT_NE(table.out.find("\nPlain" + std::string(15 + 2, ' ') + "139.0W"), std::string::npos);  // as wide
    }
    const ProgramRun named = run({"--site", "35,-106", "--name", "S\x1B[2J\x01T"});
    EXPECT_NE(named.out.find(R"(Site          S\u001b[2J\u0001T)" "\n"), std::string::npos);
}

TEST_F(ControlNamesRuns, TheSunOutageTableAndCsvShowThem) {
    const ProgramRun table = run({"--site", "35,-106", "--sun-outage", "2027"});
    ASSERT_EQ(table.exit_status, 0) << table.err;
    expect_no_controls(table.out);
    EXPECT_NE(table.out.find("\n" + SHOWN_CUT + "  2027-"), std::string::npos) << table.out;
    const ProgramRun csv = run({"--site", "35,-106", "--sun-outage", "2027", "--format", "csv"});
    EXPECT_NE(csv.out.find("\n" + HOSTILE + ",2027-"), std::string::npos);  // to a pipe: the bytes kept
}

TEST_F(ControlNamesRuns, TheCsvToAPipeKeepsTheirBytes) {
    const ProgramRun csv = run({"--sites", "sites.csv", "--format", "csv"});
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    EXPECT_NE(csv.out.find("\n" + HOSTILE + ",35.000000,-106.000000,0.0,0.00,given," + HOSTILE + ","), std::string::npos)
        << csv.out;
}

TEST_F(ControlNamesRuns, TheJsonEscapesThemAndReadsBackAsTheName) {
    const ProgramRun json = run({"--site", "35,-106", "--format", "json"});
    ASSERT_EQ(json.exit_status, 0) << json.err;
    // Data, not display: the name reads back whole (a C1 control is valid
    // JSON text and stays).
    expect_no_c0_controls(json.out);
    EXPECT_EQ(nlohmann::json::parse(json.out)["satellites"][0]["satellite"], HOSTILE);
}

TEST_F(ControlNamesRuns, TheSvgIsWellFormedShowsThemAndIsDrawn) {
    const ProgramRun run_svg = run({"--site", "35,-106", "--name", "S\x1B[2J\x01T", "--svg", "sky.svg"});
    ASSERT_EQ(run_svg.exit_status, 0) << run_svg.err;
    const std::string svg = read_file(dir_.path() / "sky.svg");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(svg.c_str());
    ASSERT_TRUE(parsed) << parsed.description();
    EXPECT_EQ(svg.find('\0'), std::string::npos);
    EXPECT_NE(svg.find(">" + SHOWN + "<tspan class=\"slot\"> 101.0W</tspan></text>"), std::string::npos);
    EXPECT_NE(svg.find(R"(<title>S\u001b[2J\u0001T  )"), std::string::npos);
    run_tool_ok("rsvg-convert", "librsvg2-bin", {"--output", "sky.png", "sky.svg"}, dir_.path());
    EXPECT_TRUE(read_file(dir_.path() / "sky.png").starts_with("\x89PNG"));
}

TEST_F(ControlNamesRuns, AMessageQuotingAFileShowsThemVisibly) {
    write_file(dir_.path() / "bad.csv", "a,\x1B[2J35,-106\n");
    const ProgramRun refused = run({"--sites", "bad.csv", "--sat", "101W"});
    EXPECT_EQ(refused.exit_status, 1);
    expect_no_controls(refused.err);
    EXPECT_NE(refused.err.find(R"(\u001b[2J35)"), std::string::npos) << refused.err;
}

}  // namespace
