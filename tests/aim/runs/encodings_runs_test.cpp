// Sites files in the encodings an office's spreadsheets export, through the
// real binary: each file's names reach the csv, the json and the table as
// UTF-8. The files are data/encodings/, written by Python's codecs
// (data/encodings/make.py); the names below are spelled out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/csv_rows.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::csv_rows;
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::SOURCE;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

const std::vector<std::string> THREE = {"M\u00fcller", "Caf\u00e9 Z\u00fcrich", "\u00d8resund \u20ac5"};
const std::vector<std::string> TWO = {"M\u00fcller", "Caf\u00e9 Z\u00fcrich"};

std::string fixture(const std::string& name) { return (SOURCE / "tests/aim/data/encodings" / name).string(); }

class Encodings : public ::testing::Test {
protected:
    void SetUp() override { write_file(dir.path() / "one.lst", "101,SES-1\r\n"); }

    ProgramRun run(const std::string& file, const std::vector<std::string>& args) const {
        return aim(with({"--sites", fixture(file), "--list", "one.lst", "--declination", "0", "--keep", "id"}, args),
                   dir.path());
    }

    TempDirectory dir;
};

TEST_F(Encodings, EachExportsNamesComeOutAsUtf8) {
    struct Case {
        std::string file;
        std::vector<std::string> args;
        std::vector<std::string> names;
        std::string said;  // on standard error
    };
    const std::string turned = ": not UTF-8: read as Windows-1252 from here on (as Excel writes its CSV); give "
                               "--encoding to choose\n";
    const std::vector<Case> cases = {
        {"utf-8.csv", {}, THREE, ""},
        {"utf-8-bom.csv", {}, THREE, ""},
        {"utf-8.csv", {"--encoding", "utf-8"}, THREE, ""},
        {"windows-1252.csv", {}, THREE, "veldaro-aim: " + fixture("windows-1252.csv") + ":2" + turned},
        {"windows-1252.csv", {"--encoding", "windows-1252"}, THREE, ""},
        {"latin-1.csv", {"--encoding", "latin-1"}, TWO, ""},
        {"utf-16le-bom.txt", {}, THREE, ""},
        {"utf-16be-bom.txt", {}, THREE, ""},
        {"utf-16le-bom.txt", {"--encoding", "utf-16"}, THREE, ""},
        {"utf-16le.txt", {"--encoding", "utf-16"}, THREE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.args.empty() ? "" : " " + c.args[1]));
        const ProgramRun csv = run(c.file, with(c.args, {"--format", "csv"}));
        ASSERT_EQ(csv.exit_status, 0) << csv.err;
        EXPECT_EQ(csv.err, c.said);
        const auto rows = csv_rows(csv.out);
        ASSERT_EQ(rows.size(), c.names.size()) << csv.out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].at("site"), c.names[i]);
            EXPECT_EQ(rows[i].at("id"), "K-" + std::to_string(i + 1));
        }
        const ProgramRun json = run(c.file, with(c.args, {"--format", "json"}));
        ASSERT_EQ(json.exit_status, 0) << json.err;
        const std::vector<std::string> docs = lines_of(json.out);
        ASSERT_EQ(docs.size(), c.names.size());
        for (std::size_t i = 0; i < docs.size(); ++i) {
            EXPECT_EQ(nlohmann::json::parse(docs[i])["site"]["name"], c.names[i]);
        }
        const ProgramRun table = run(c.file, c.args);
        ASSERT_EQ(table.exit_status, 0) << table.err;
        for (const std::string& name : c.names) {
            EXPECT_NE(table.out.find("Site          " + name + "\n"), std::string::npos) << table.out;
        }
    }
}

TEST_F(Encodings, AFileThatIsNotTheEncodingChosenIsRefusedAtItsLine) {
    const ProgramRun utf8 = run("windows-1252.csv", {"--encoding", "utf-8", "--format", "csv"});
    EXPECT_EQ(utf8.exit_status, 1);
    EXPECT_EQ(utf8.out, "");
    EXPECT_EQ(utf8.err, "veldaro-aim: " + fixture("windows-1252.csv") +
                            ":2: byte 0xFC is not UTF-8: give --encoding windows-1252 or latin-1 for this file\n");
    const ProgramRun unknown = run("utf-8.csv", {"--encoding", "ascii"});
    EXPECT_EQ(unknown.exit_status, 2);
    EXPECT_EQ(unknown.err, "veldaro-aim: --encoding 'ascii': give utf-8, windows-1252, latin-1 or utf-16\n");
}

// Files larger than the reads, so that characters fall across them: every
// name whole. In the Windows-1252 file the first byte that is not UTF-8 is
// on line 15002, and the note names that line once.
TEST_F(Encodings, CharactersAcrossTheReadsStayWhole) {
    constexpr int ROWS = 20000;
    const auto file = [](const std::string& u_umlaut, bool deep_only) {
        std::string text = "name,lat,lon\n";
        for (int i = 0; i < ROWS; ++i) {
            const std::string u = !deep_only || i >= 15000 ? u_umlaut : "u";
            text += "Z" + u + "rich" + u + std::to_string(i) + ",47.37,8.54\n";
        }
        return text;
    };
    const auto utf16 = [](const std::string& ascii_and_fc) {
        std::string out = "\xFF\xFE";
        for (const char c : ascii_and_fc) out += std::string{c, '\0'};
        return out;
    };
    write_file(dir.path() / "utf8.csv", file("\xC3\xBC", false));
    write_file(dir.path() / "cp1252.csv", file("\xFC", true));
    write_file(dir.path() / "utf16.txt", utf16(file("\xFC", false)));
    for (const char* name : {"utf8.csv", "cp1252.csv", "utf16.txt"}) {
        SCOPED_TRACE(name);
        const ProgramRun csv = aim({"--sites", name, "--list", "one.lst", "--declination", "0", "--format", "csv",
                                    "--jobs", "3"},
                                   dir.path());
        ASSERT_EQ(csv.exit_status, 0) << csv.err;
        const auto rows = csv_rows(csv.out);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(ROWS));
        for (int i = 0; i < ROWS; ++i) {
            const std::string u = std::string(name) == "cp1252.csv" && i < 15000 ? "u" : "\u00fc";
            ASSERT_EQ(rows[static_cast<std::size_t>(i)].at("site"), "Z" + u + "rich" + u + std::to_string(i));
        }
        const std::string said = std::string(name) == "cp1252.csv"
                                     ? "veldaro-aim: cp1252.csv:15002: not UTF-8: read as Windows-1252 from here on "
                                       "(as Excel writes its CSV); give --encoding to choose\n"
                                     : "";
        EXPECT_EQ(csv.err, said);
    }
}

}  // namespace
}  // namespace veldaro::aim
