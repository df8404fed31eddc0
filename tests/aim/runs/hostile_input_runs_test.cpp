// Input meant to break the program, through the real binary: numbers too
// long or too large for a coordinate, exponents, non-decimal whole numbers,
// lines without end, obstacles beyond reach, and help that cannot be
// written. Each is refused with words that say what was wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::run_program;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

const std::vector<std::string> ONE_SATELLITE = {"--declination", "0", "--sat", "101W"};
const std::string NINES_309(309, '9');  // above the largest double, 1.8e308

struct Refusal {
    std::vector<std::string> arguments;
    std::string message;  // the whole of standard error's first line
};

TEST(HostileInputRuns, NumbersNoCoordinateHoldsAreRefusedNamingTheField) {
    const std::vector<Refusal> cases = {
        {{"--site", NINES_309 + ",-106"}, "veldaro-aim: latitude: a number of 309 characters is longer than any coordinate"},
        {{"--site", "35," + NINES_309}, "veldaro-aim: longitude: a number of 309 characters is longer than any coordinate"},
        {{"--site", "35:" + NINES_309 + ":00N,106W"},
         "veldaro-aim: latitude: a number of 309 characters is longer than any coordinate"},
        {{"--site", "1e400,0"}, "veldaro-aim: latitude: '1e400' is too large or too small a number"},
        {{"--site", "0,1e-400"}, "veldaro-aim: longitude: '1e-400' is too large or too small a number"},
        // Four decimals would print 90.0000, which is not beyond 90.
        {{"--site", "90.0000001,0"},
         "veldaro-aim: latitude: 90.0000001 degrees is beyond 90; swapped? latitude comes first: write 0,90.0000001"},
        {{"--site", "35,-106", "--jobs", "0x8"}, "veldaro-aim: --jobs: give a whole number in decimal digits, not '0x8'"},
        {{"--site", "35,-106", "--jobs", ""}, "veldaro-aim: --jobs: an empty value '': give a whole number in decimal digits"},
        {{"--site", "35,-106", "--sun-outage", "0o3720"},
         "veldaro-aim: --sun-outage: give a whole number in decimal digits, not '0o3720'"},
        {{"--site", "35,-106", "--obstacle", "1e300"},
         "veldaro-aim: --obstacle: give at most 100000 metres (100 km), not '1e300'"},
        {{"--site", "35,-106", "--obstacle-height", "1e8"},
         "veldaro-aim: --obstacle-height: give at most 100000 metres (100 km), not '1e8'"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const ProgramRun run = aim(with(c.arguments, ONE_SATELLITE));
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
        EXPECT_EQ(run.out, "");
    }
}

TEST(HostileInputRuns, ASitesRowWithAnEndlessNumberStopsAtItsLine) {
    const TempDirectory dir;
    write_file(dir.path() / "sites.csv", "a,35,-106\nb," + NINES_309 + ",-106\n");
    const ProgramRun run = aim(with({"--sites", "sites.csv", "--format", "csv"}, ONE_SATELLITE), dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "veldaro-aim: sites.csv:2: row 2 (b): latitude '" + NINES_309.substr(0, 40) +
                           "...': a number of 309 characters is longer than any coordinate\n");
    EXPECT_NE(run.out.find("\na,35.000000,"), std::string::npos);
}

// An exponent is part of the number: 1e1 is ten degrees, never 1 east.
TEST(HostileInputRuns, AnExponentIsANumberNotAHemisphere) {
    const ProgramRun exponent = aim(with({"--site", "1e1,-1.06e2"}, ONE_SATELLITE));
    const ProgramRun plain = aim(with({"--site", "10,-106"}, ONE_SATELLITE));
    ASSERT_EQ(exponent.exit_status, 0) << exponent.err;
    EXPECT_EQ(exponent.out, plain.out);
    const ProgramRun letter = aim(with({"--site", "10N,1e1E"}, ONE_SATELLITE));
    EXPECT_EQ(letter.out, aim(with({"--site", "10,10"}, ONE_SATELLITE)).out);
}

// A calendar has a year -1, but nobody aiming a dish means it.
TEST(HostileInputRuns, ADateWithASignIsRefused) {
    const ProgramRun run = aim({"--site", "35,-106", "--sat", "101W", "--date", "-001-01-01"});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.err, "veldaro-aim: --date '-001-01-01': write a date as 2026-07-01 or a decimal year as 2026.5\n");
}

TEST(HostileInputRuns, WholeNumbersAreDecimalWithLeadingZeros) {
    const ProgramRun run = aim(with({"--site", "35,-106", "--jobs", "08"}, ONE_SATELLITE));
    EXPECT_EQ(run.exit_status, 0) << run.err;
    const ProgramRun outage = aim(with({"--site", "35,-106", "--sun-outage", "02027"}, ONE_SATELLITE));
    EXPECT_EQ(outage.exit_status, 0) << outage.err;
    EXPECT_NE(outage.out.find("Sun outages   2027,"), std::string::npos);
}

// Run under `ulimit -v` in bash: without a bound on a line the reader would
// hold all of /dev/zero and fail for want of memory instead.
// Under AddressSanitizer the program reserves terabytes of address space
// for its shadow, so no limit of that space can hold it; its own limit of
// resident memory (a watcher that ends the process beyond it) bounds it
// instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ADDRESS_SANITIZER = true;
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif

// `input`, when given, is a shell command whose output is piped to the program.
ProgramRun under_memory_limit(const std::vector<std::string>& arguments, const std::string& input = {}) {
    std::string command = ADDRESS_SANITIZER
                              ? "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=600\" && "
                              : "ulimit -v 600000 && ";
    command += input.empty() ? "exec \"$0\"" : input + " | \"$0\"";
    for (std::size_t i = 0; i < arguments.size(); ++i) command += " \"$" + std::to_string(i + 1) + "\"";
    std::vector<std::string> bash_arguments = {"-c", command, VELDARO_AIM_BINARY};
    bash_arguments.insert(bash_arguments.end(), arguments.begin(), arguments.end());
    return run_program("/bin/bash", bash_arguments, "/");
}

TEST(HostileInputRuns, AFileThatNeverEndsALineIsRefusedInBoundedMemory) {
    const std::vector<std::vector<std::string>> cases = {
        {"--sites", "/dev/zero", "--sat", "101W"},
        {"--site", "35,-106", "--list", "/dev/zero"},
        {"--site", "35,-106", "--horizon", "/dev/zero", "--sat", "101W"},
    };
    for (const std::vector<std::string>& c : cases) {
        SCOPED_TRACE(c[0] + " " + c[2]);
        const std::vector<std::string> arguments = with(c, {"--declination", "0"});
        const ProgramRun run = under_memory_limit(arguments);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, "veldaro-aim: /dev/zero:1: line longer than 65536 bytes\n");
    }
}

// A quote left open makes every line after it the field's: the record,
// not only its line, has the bound, or endless short lines would all be
// held. The pipe never ends; the program must.
TEST(HostileInputRuns, AnEndlessQuotedRecordIsRefusedInBoundedMemoryAtTheLineItBegan) {
    const ProgramRun run = under_memory_limit({"--sites", "-", "--sat", "19.2E", "--declination", "0"},
                                              "(printf 'name,lat,lon\\nA,35,-106\\n\"'; yes aaaa)");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "veldaro-aim: stdin:3: a record longer than 65536 bytes, in a quoted field from line 3 on: "
                       "is its closing quote missing?\n");
    EXPECT_TRUE(run.out.starts_with("Site          A\n")) << run.out;  // the site before it
}

// A list, a skyline or an offsets file is held whole to be read: one
// without end, of short lines, is refused at 64 MiB (67108864 bytes), not
// held until memory runs out. A quote in a list does not continue its line.
TEST(HostileInputRuns, AnEndlessDataFileIsRefusedInBoundedMemory) {
    const struct {
        std::vector<std::string> arguments;
        std::string input, message;
    } cases[] = {
        {{"--list", "/dev/stdin"}, "(printf '101,\"'; yes aaaa)",
         "veldaro-aim: /dev/stdin: longer than 67108864 bytes, far more than any satellite list holds\n"},
        {{"--horizon", "/dev/stdin", "--sat", "101W"}, "yes 0,5",
         "veldaro-aim: /dev/stdin: longer than 67108864 bytes, far more than any skyline holds\n"},
        {{"--pol-offsets", "/dev/stdin", "--sat", "101W"}, "yes 101W,7",
         "veldaro-aim: /dev/stdin: longer than 67108864 bytes, far more than any file of polarisation offsets holds\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun run = under_memory_limit(with({"--site", "35,-106", "--declination", "0"}, c.arguments), c.input);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, c.message);
    }
}

// 65536 bytes is the longest record, its line ends in quotes counted and
// the one that ends it not; one byte more is refused at the line the
// record began, and names the line of the quote left open when it is another.
TEST(HostileInputRuns, TheLongestRecordIs65536BytesWhateverItsLines) {
    const TempDirectory dir;
    const std::string rest = "\",35,-106";
    std::string lines;  // "aaa\n" over and over, to fill the record
    while (lines.size() + 4 <= 65536 - rest.size() - 1) lines += "aaa\n";
    const std::string name = lines + std::string(65536 - rest.size() - 1 - lines.size(), 'n');
    write_file(dir.path() / "fits.csv", "name,lat,lon\n\"" + name + rest + "\n");
    write_file(dir.path() / "long.csv", "name,lat,lon\n\"" + name + "n" + rest + "\n");
    write_file(dir.path() / "later.csv", "name,lat,lon\n\"a\nb\",35,-106,\"" + lines + lines);
    const ProgramRun fits = aim(with({"--sites", "fits.csv", "--format", "json"}, ONE_SATELLITE), dir.path());
    EXPECT_EQ(fits.exit_status, 0) << fits.err;
    EXPECT_NE(fits.out.find("aaa\\naaa\\n"), std::string::npos);
    const ProgramRun long_record = aim(with({"--sites", "long.csv"}, ONE_SATELLITE), dir.path());
    EXPECT_EQ(long_record.exit_status, 1);
    EXPECT_EQ(long_record.err, "veldaro-aim: long.csv:2: a record longer than 65536 bytes\n");  // its quote closed
    const ProgramRun later = aim(with({"--sites", "later.csv"}, ONE_SATELLITE), dir.path());
    EXPECT_EQ(later.err, "veldaro-aim: later.csv:2: a record longer than 65536 bytes, in a quoted field from "
                         "line 3 on: is its closing quote missing?\n");
}

// A '+' in front of any number of the input is read as a latitude's is:
// each run gives what the same values without it give.
TEST(HostileInputRuns, APlusSignIsReadInEveryNumber) {
    const TempDirectory dir;
    write_file(dir.path() / "plus.csv", "name,lat,lon,height,declination\nA,+35,+106,+1600,+3\n");
    write_file(dir.path() / "bare.csv", "name,lat,lon,height,declination\nA,35,106,1600,3\n");
    write_file(dir.path() / "plus.txt", "+0,+5\n+180,+25.5\n");
    write_file(dir.path() / "bare.txt", "0,5\n180,25.5\n");
    write_file(dir.path() / "plus-offsets.txt", "101W,+7\n");
    write_file(dir.path() / "bare-offsets.txt", "101W,7\n");
    const std::vector<std::string> site = {"--site", "35,-106", "--sat", "101W", "--format", "csv"};
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"--sites", "plus.csv", "--sat", "101W", "--format", "csv"}, {"--sites", "bare.csv", "--sat", "101W", "--format", "csv"}},
        {with(site, {"--height", "+1600", "--declination", "+3"}), with(site, {"--height", "1600", "--declination", "3"})},
        {with(site, {"--height", "+5250ft", "--declination", "0"}), with(site, {"--height", "5250ft", "--declination", "0"})},
        {with(site, {"--declination", "0", "--horizon", "plus.txt"}), with(site, {"--declination", "0", "--horizon", "bare.txt"})},
        {with(site, {"--declination", "0", "--pol-offsets", "plus-offsets.txt"}),
         with(site, {"--declination", "0", "--pol-offsets", "bare-offsets.txt"})},
        {with(site, {"--declination", "0", "--pol-offset", "101W=+7"}), with(site, {"--declination", "0", "--pol-offset", "101W=7"})},
        {with(site, {"--declination", "0", "--obstacle", "+20", "--obstacle-height", "+10m"}),
         with(site, {"--declination", "0", "--obstacle", "20", "--obstacle-height", "10m"})},
    };
    for (const auto& [plus, bare] : cases) {
        SCOPED_TRACE(plus[1] + " " + plus.back());
        const ProgramRun with_plus = aim(plus, dir.path());
        const ProgramRun without = aim(bare, dir.path());
        EXPECT_EQ(with_plus.exit_status, 0) << with_plus.err;
        EXPECT_EQ(with_plus.out, without.out);
    }
    // Two signs are no number, and a sign before a hemisphere's letter says it twice.
    const ProgramRun twice = aim(with(site, {"--height", "+-5", "--declination", "0"}));
    EXPECT_EQ(twice.err, "veldaro-aim: height: '+-5' is not a height; write metres, as 1600 or 1600m, or feet, as 5250ft\n");
}

// 65536 bytes is the longest line; one more is refused at its own line.
TEST(HostileInputRuns, TheLongestLineIs65536Bytes) {
    const TempDirectory dir;
    const std::string longest_name(65536 - std::string(",35,-106").size(), 'n');
    write_file(dir.path() / "fits.csv", "a,35,-106\n" + longest_name + ",35,-106\n");
    write_file(dir.path() / "long.csv", "a,35,-106\n" + longest_name + "n,35,-106\n");
    write_file(dir.path() / "skyline.txt", "0,5\n# " + std::string(65535, '-') + "\n180,5\n");
    write_file(dir.path() / "long.lst", "101,SES-1\r\n139,\"" + std::string(65536, 'A') + "\"\r\n");
    const ProgramRun fits = aim(with({"--sites", "fits.csv", "--format", "csv"}, ONE_SATELLITE), dir.path());
    EXPECT_EQ(fits.exit_status, 0) << fits.err;
    EXPECT_NE(fits.out.find(longest_name + ",35.000000,"), std::string::npos);
    const ProgramRun sites = aim(with({"--sites", "long.csv"}, ONE_SATELLITE), dir.path());
    EXPECT_EQ(sites.err, "veldaro-aim: long.csv:2: line longer than 65536 bytes\n");
    const ProgramRun skyline = aim(with({"--site", "35,-106", "--horizon", "skyline.txt"}, ONE_SATELLITE), dir.path());
    EXPECT_EQ(skyline.err, "veldaro-aim: skyline.txt:2: line longer than 65536 bytes\n");
    const ProgramRun list = aim({"--site", "35,-106", "--declination", "0", "--list", "long.lst"}, dir.path());
    EXPECT_EQ(list.err, "veldaro-aim: long.lst:2: line longer than 65536 bytes\n");
}

// Help nobody received is no success: /dev/full takes nothing, and a
// closed standard output cannot be written at all.
TEST(HostileInputRuns, HelpAndVersionThatCannotBeWrittenFail) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--help >/dev/full", "veldaro-aim: cannot write the output: No space left on device\n"},
        {"--version >/dev/full", "veldaro-aim: cannot write the output: No space left on device\n"},
        {"--help >&-", "veldaro-aim: cannot write the output: Bad file descriptor\n"},
        {"--version >&-", "veldaro-aim: cannot write the output: Bad file descriptor\n"},
    };
    for (const auto& [redirected, message] : cases) {
        SCOPED_TRACE(redirected);
        const ProgramRun run = run_program("/bin/bash", {"-c", "exec \"$0\" " + redirected, VELDARO_AIM_BINARY}, "/");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, message);
    }
}

}  // namespace
