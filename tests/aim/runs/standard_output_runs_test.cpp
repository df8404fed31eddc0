// A document given "-" as its FILE (--svg, --kml, --report) is all that
// standard output holds: the table is not written after it, so the stream
// is the document a tool reads (rsvg-convert from a pipe, ogrinfo from the
// captured bytes). Two outputs that would share standard output are refused.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"
#include "support/gis_reader.hpp"
#include "support/real_tool.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

const std::vector<std::string> BERLIN = {"--site", "52.52,13.405", "--declination", "3", "--date", "2026-07-01",
                                         "--sat",  "19.2E",        "--sat",           "28.2E"};

std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    return names;
}

// The same document on standard output as in a file, byte for byte, and
// nothing else there.
TEST(StandardOutputRuns, ADocumentOnDashIsTheWholeOutput) {
    for (const char* option : {"--svg", "--kml", "--report"}) {
        SCOPED_TRACE(option);
        const TempDirectory dir;
        const ProgramRun to_file = aim(with(BERLIN, {option, "document"}), dir.path());
        ASSERT_EQ(to_file.exit_status, 0) << to_file.err;
        const ProgramRun to_stdout = aim(with(BERLIN, {option, "-"}), dir.path());
        EXPECT_EQ(to_stdout.exit_status, 0);
        EXPECT_EQ(to_stdout.err, "");
        EXPECT_EQ(to_stdout.out, read_file(dir.path() / "document"));
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"document"});
    }
}

std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(i));
    return value;
}

// rsvg-convert reads the picture from a shell's pipe and draws a PNG
// (its signature and IHDR chunk, PNG spec 5.2 and 11.2.2) of the size
// the SVG's root gives.
TEST(StandardOutputRuns, TheChartOnDashPipesIntoRsvgConvert) {
    const TempDirectory dir;
    const std::string rsvg = veldaro::testing::installed_tool("rsvg-convert", "librsvg2-bin").string();
    std::string command = "set -o pipefail; \"$0\"";
    for (const std::string& a : BERLIN) command += " '" + a + "'";
    command += " --svg - | '" + rsvg + "' --format png --output sky.png";
    veldaro::testing::run_tool_ok("bash", "bash", {"-c", command, VELDARO_AIM_BINARY}, dir.path());
    const std::string png = read_file(dir.path() / "sky.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    const ProgramRun svg = aim(with(BERLIN, {"--svg", "-"}), dir.path());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(svg.out.c_str()));
    EXPECT_EQ(big_endian(png, 16), doc.child("svg").attribute("width").as_uint());
    EXPECT_EQ(big_endian(png, 20), doc.child("svg").attribute("height").as_uint());
}

// The KML captured from standard output opens in GDAL: the site and a
// placemark for each satellite.
TEST(StandardOutputRuns, TheKmlOnDashIsReadByOgrinfo) {
    const TempDirectory dir;
    const ProgramRun run = aim(with(BERLIN, {"--kml", "-"}), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    write_file(dir.path() / "captured.kml", run.out);
    const veldaro::testing::GisFile kml = veldaro::testing::read_with_ogr(dir.path() / "captured.kml");
    EXPECT_EQ(kml.driver, "LIBKML");
    ASSERT_EQ(kml.layers.size(), 1u);
    EXPECT_EQ(kml.layers[0].feature_count, 3);
    ASSERT_EQ(kml.layers[0].features.size(), 3u);
    EXPECT_EQ(kml.layers[0].features[1].fields.at("Name"), "ASTRA 1P 19.2E");
    EXPECT_EQ(kml.layers[0].features[2].fields.at("Name"), "ASTRA 2F 28.2E");
}

// The names of standard output are standard output, written through the
// descriptor the run was given: a pipe here, which no name can be opened
// again for. The document is the bytes the same option writes to a file,
// and the table is not written after it.
TEST(StandardOutputRuns, ANameOfStandardOutputIsDash) {
    const TempDirectory dir;
    const ProgramRun to_file = aim(with(BERLIN, {"--svg", "document"}), dir.path());
    ASSERT_EQ(to_file.exit_status, 0) << to_file.err;
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        SCOPED_TRACE(name);
        const ProgramRun run = aim(with(BERLIN, {"--svg", name}), dir.path());
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, read_file(dir.path() / "document"));
    }
    const ProgramRun to_stderr = aim(with(BERLIN, {"--svg", "/dev/stderr"}), dir.path());
    EXPECT_EQ(to_stderr.exit_status, 0);
    EXPECT_EQ(to_stderr.err, read_file(dir.path() / "document"));
    EXPECT_EQ(to_stderr.out, aim(BERLIN, dir.path()).out);  // the table, as without --svg
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"document"});
}

// Standard output a file the shell opened: `>` (the file named by
// /dev/stdout, or by its own name), and `>>`, whose earlier lines stay, as
// the shell's own `echo >>` keeps them; standard error and a descriptor of
// its own (3) likewise. The file is the one the shell opened, not a new one
// of its name.
TEST(StandardOutputRuns, AFileTheShellOpenedGetsTheDocumentThroughTheShellsDescriptor) {
    const TempDirectory dir;
    const ProgramRun to_file = aim(with(BERLIN, {"--svg", "document"}), dir.path());
    ASSERT_EQ(to_file.exit_status, 0) << to_file.err;
    const std::string document = read_file(dir.path() / "document");
    std::string run = "\"$0\"";
    for (const std::string& a : BERLIN) run += " '" + a + "'";
    struct Case {
        std::string script;
        std::string file, expected;
    };
    const Case cases[] = {
        {run + " --svg /dev/stdout > out.txt", "out.txt", document},
        {run + " --svg same.txt > same.txt", "same.txt", document},
        {"echo earlier > log.txt; " + run + " --svg /dev/stdout >> log.txt; echo later >> log.txt", "log.txt",
         "earlier\n" + document + "later\n"},
        {"echo earlier > log2.txt; " + run + " --svg /dev/fd/1 >> log2.txt", "log2.txt", "earlier\n" + document},
        {"echo earlier > err.txt; " + run + " --svg /dev/stderr 2>> err.txt > /dev/null", "err.txt",
         "earlier\n" + document},
        {run + " --svg /dev/fd/3 3> fd3.txt > /dev/null", "fd3.txt", document},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ProgramRun shell = veldaro::testing::run_tool("sh", "dash", {"-c", c.script, VELDARO_AIM_BINARY}, dir.path());
        EXPECT_EQ(shell.exit_status, 0) << shell.err;
        EXPECT_EQ(read_file(dir.path() / c.file), c.expected);
    }
    EXPECT_EQ(names_in(dir.path()).size(), 1 + std::size(cases));  // no temporary file, no second file
}

// Refused before any work, naming both options, writing nothing.
TEST(StandardOutputRuns, TwoOutputsOnStandardOutputAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string one_document = "standard output holds one document; give one of them a FILE";
    const Case cases[] = {
        {{"--svg", "-", "--kml", "-"}, "--svg - and --kml -: " + one_document},
        {{"--kml", "-", "--report", "-"}, "--kml - and --report -: " + one_document},
        {{"--report", "-", "--svg", "-", "--kml", "-"}, "--svg - and --kml -: " + one_document},
        {{"--svg", "-", "--format", "csv"},
         "--svg - and --format csv: both would write to standard output; give --svg a FILE"},
        {{"--report", "-", "--format", "table"},
         "--report - and --format table: both would write to standard output; give --report a FILE"},
        {{"--format", "geojson", "--kml", "-"},
         "--kml - and --format geojson: both would write to standard output; give --kml a FILE"},
        {{"--svg", "-", "--sun-outage", "2026"},
         "--svg - and --sun-outage: both would write to standard output; give --svg a FILE"},
        {{"--svg", "/dev/stdout", "--format", "csv"},
         "--svg /dev/stdout and --format csv: both would write to standard output; give --svg a FILE"},
        {{"--kml", "/proc/self/fd/1", "--svg", "-"}, "--svg - and --kml /proc/self/fd/1: " + one_document},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const TempDirectory dir;
        const ProgramRun run = aim(with(BERLIN, c.arguments), dir.path());
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "veldaro-aim: " + c.message + "\n");
        EXPECT_TRUE(names_in(dir.path()).empty());
    }
}

}  // namespace
}  // namespace veldaro::aim
