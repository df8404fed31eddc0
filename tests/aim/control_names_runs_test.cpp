// Names holding control characters (ESC [ 2 J, which clears a terminal;
// character 1; NUL; the C1 control NEL) through each output of the real
// binary: visible in text, the SVG well-formed (read by pugixml, drawn by
// rsvg-convert), no NUL in csv, json escaping them. The characters shown
// are Unicode's control pictures (U+2400 + the control's code, U+2421 for
// DEL) and U+FFFD for a C1 control.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/output/name_safety.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"
#include "support/real_tool.hpp"

namespace {

using veldaro::aim::csv_name;
using veldaro::aim::shown_name;
using veldaro::aim::testing::aim;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::run_tool_ok;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
using namespace std::string_literals;

// U+241B, U+2401, U+2400 and U+FFFD in UTF-8.
constexpr const char* ESC_PICTURE = "\xE2\x90\x9B";
constexpr const char* SOH_PICTURE = "\xE2\x90\x81";
constexpr const char* NUL_PICTURE = "\xE2\x90\x80";
constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";

const std::string HOSTILE = "A\x1B[2JB\x01" "C\0D\xC2\x85" "E"s;  // NEL (U+0085) as UTF-8
const std::string SHOWN = "A"s + ESC_PICTURE + "[2JB" + SOH_PICTURE + "C" + NUL_PICTURE + "D" + REPLACEMENT + "E";

TEST(NameSafety, ControlsBecomeTheirPicturesAndAllElseStays) {
    struct Case {
        std::string name, shown;
    };
    const std::vector<Case> cases = {
        {HOSTILE, SHOWN},
        {"tab\tstays", "tab\tstays"},
        {"line\nend\r", "line\xE2\x90\x8A" "end\xE2\x90\x8D"},
        {"del\x7F", "del\xE2\x90\xA1"},
        {"\xC2\x9F" "c1 last", "\xEF\xBF\xBD" "c1 last"},
        {"\xEF\xBF\xBE" "\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // non-characters XML forbids
        {"Caf\xC3\xA9 \xC2\xA0 \xE2\x98\xBA \xF0\x9F\x9B\xB0", "Caf\xC3\xA9 \xC2\xA0 \xE2\x98\xBA \xF0\x9F\x9B\xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown_name(c.name), c.shown);
    }
    EXPECT_EQ(csv_name(HOSTILE), "A\x1B[2JB\x01" "C"s + NUL_PICTURE + "D\xC2\x85" "E");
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
        EXPECT_NE(table.out.find("\n" + SHOWN + "  101.0W"), std::string::npos) << table.out;
        EXPECT_NE(table.out.find("\nPlain         139.0W"), std::string::npos);  // as wide as the name shown
    }
    const ProgramRun named = run({"--site", "35,-106", "--name", "S\x1B[2J\x01T"});
    EXPECT_NE(named.out.find("Site          S"s + ESC_PICTURE + "[2J" + SOH_PICTURE + "T\n"), std::string::npos);
}

TEST_F(ControlNamesRuns, TheSunOutageTableAndCsvShowThem) {
    const ProgramRun table = run({"--site", "35,-106", "--sun-outage", "2027"});
    ASSERT_EQ(table.exit_status, 0) << table.err;
    expect_no_controls(table.out);
    EXPECT_NE(table.out.find("\n" + SHOWN + "  2027-"), std::string::npos);
    const ProgramRun csv = run({"--site", "35,-106", "--sun-outage", "2027", "--format", "csv"});
    EXPECT_EQ(csv.out.find('\0'), std::string::npos);
    EXPECT_NE(csv.out.find(csv_name(HOSTILE) + ",2027-"), std::string::npos);
}

TEST_F(ControlNamesRuns, TheCsvHoldsNoNul) {
    const ProgramRun csv = run({"--sites", "sites.csv", "--format", "csv"});
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    EXPECT_EQ(csv.out.find('\0'), std::string::npos);
    EXPECT_NE(csv.out.find("\n" + csv_name(HOSTILE) + ",35.000000,-106.000000,0.0,0.00,given," + csv_name(HOSTILE) + ","),
              std::string::npos)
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
    EXPECT_NE(svg.find("<title>S"s + ESC_PICTURE + "[2J" + SOH_PICTURE + "T  "), std::string::npos);
    run_tool_ok("rsvg-convert", "librsvg2-bin", {"--output", "sky.png", "sky.svg"}, dir_.path());
    EXPECT_TRUE(read_file(dir_.path() / "sky.png").starts_with("\x89PNG"));
}

TEST_F(ControlNamesRuns, AMessageQuotingAFileShowsThemVisibly) {
    write_file(dir_.path() / "bad.csv", "a,\x1B[2J35,-106\n");
    const ProgramRun refused = run({"--sites", "bad.csv", "--sat", "101W"});
    EXPECT_EQ(refused.exit_status, 1);
    expect_no_controls(refused.err);
    EXPECT_NE(refused.err.find(ESC_PICTURE + "[2J35"s), std::string::npos) << refused.err;
}

}  // namespace
