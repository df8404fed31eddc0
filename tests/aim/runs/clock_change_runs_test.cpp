// Whole runs of veldaro-aim's --sun-aim and --sun-outage in a zone, on the
// days its clocks change and on ordinary days, and with TZ in each form the
// C library reads.
//
// Where the expected values come from: the system's tzdata, read by GNU
// date (`TZ=ZONE date -f - +%FT%T%:z` for each moment the program names,
// `TZ=ZONE date -d "DAY 00:00" +%:z` for a day's offsets), not by the
// program's own zone code. The POSIX rules are the zones' rules as tzdata's
// own files end with them (`tail -n1 /usr/share/zoneinfo/Europe/Berlin`).
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/clock_text.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"
#include "support/real_tool.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::seconds_of_day;
using veldaro::aim::testing::utc_seconds;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::run_program;
using veldaro::testing::run_tool_ok;

struct Place {
    const char* zone;  // "" for no --tz: UTC
    const char* site;
};
const Place BERLIN{"Europe/Berlin", "52.52,13.405"};
const Place DENVER{"America/Denver", "39.74,-104.99"};
const Place SYDNEY{"Australia/Sydney", "-33.87,151.21"};

// veldaro-aim with TZ set in its environment ("" leaves TZ as it is).
ProgramRun aim_with_tz(const std::string& tz, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"TZ=" + tz, VELDARO_AIM_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return tz.empty() ? veldaro::aim::testing::aim(arguments) : run_program("/usr/bin/env", command, "/");
}

std::vector<std::string> sun_aim_args(const Place& place, const std::string& day) {
    std::vector<std::string> args = {"--site", place.site, "--declination", "0", "--sun-aim", "--date", day};
    if (*place.zone != '\0') args = with(args, {"--tz", place.zone});
    return args;
}

// GNU date's answers in the zone, one line of output per line of input.
std::vector<std::string> date_in(const std::string& zone, const std::vector<std::string>& arguments,
                                 const std::string& input = "") {
    std::vector<std::string> command = {"TZ=" + (zone.empty() ? std::string("UTC0") : zone), "date"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return lines_of(run_tool_ok("env", "coreutils", command, "/", input).out);
}

// The moment "2026-10-25T11:23:26+01:00" (or "...Z") names, in seconds since 1970.
double moment_of(const std::string& iso) {
    const double local = utc_seconds(iso.substr(0, 19));
    if (iso.substr(19) == "Z") return local;
    const double offset = seconds_of_day(iso.substr(20, 5) + ":00");
    return iso[19] == '-' ? local + offset : local - offset;
}

// Whether the text at `at` has the form of `mask`: d a digit, s a sign,
// anything else itself.
bool has_form(const std::string& text, std::size_t at, std::string_view mask) {
    if (at + mask.size() > text.size()) return false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = text[at + i];
        const bool fits = mask[i] == 'd' ? c >= '0' && c <= '9' : mask[i] == 's' ? c == '+' || c == '-' : c == mask[i];
        if (!fits) return false;
    }
    return true;
}

// Every ISO 8601 time in the text, "2026-10-25T11:23:26+01:00" or "...Z".
std::vector<std::string> sun_aim_times(const std::string& text) {
    std::vector<std::string> times;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!has_form(text, at, "dddd-dd-ddTdd:dd:dd")) continue;
        if (has_form(text, at + 19, "Z")) times.push_back(text.substr(at, 20));
        if (has_form(text, at + 19, "sdd:dd")) times.push_back(text.substr(at, 25));
    }
    return times;
}

std::size_t count_of(const std::string& text, std::string_view mask) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) if (has_form(text, at, mask)) ++count;
    return count;
}

// The words of a text with its blanks and line ends run together, so that
// a line wrapped anywhere reads the same.
std::string blanks_together(std::string_view text) {
    std::string words;
    for (const char c : text) {
        if (c != ' ' && c != '\n') words += c;
        else if (!words.empty() && words.back() != ' ') words += ' ';
    }
    return words;
}

// The page's words without its markup.
std::string page_words(const std::string& html) {
    std::string text;
    bool in_tag = false;
    for (const char c : html) {
        if (c == '<' || c == '>') in_tag = c == '<';
        text += in_tag || c == '>' ? ' ' : c;
    }
    return blanks_together(text);
}

// Each time is the day asked for in the zone, with the offset tzdata gives
// that moment; the table says the zone and, on a day of two offsets, both,
// and then every time carries its own.
TEST(ClockChangeRuns, EachTimeHasTheZonesOffsetOfItsMoment) {
    struct Case {
        Place place;
        const char* day;
    };
    const Case cases[] = {
        {BERLIN, "2026-03-29"}, {BERLIN, "2026-10-25"}, {BERLIN, "2026-07-01"},
        {DENVER, "2026-03-08"}, {DENVER, "2026-11-01"}, {DENVER, "2026-12-24"},
        {SYDNEY, "2026-04-05"}, {SYDNEY, "2026-10-04"}, {SYDNEY, "2026-06-21"},
        {{"", "-33.87,151.21"}, "2026-06-21"},
    };
    for (const Case& c : cases) {
        const std::string zone = c.place.zone;
        SCOPED_TRACE(zone + " " + c.day);
        const ProgramRun csv = veldaro::aim::testing::aim(with(sun_aim_args(c.place, c.day), {"--format", "csv"}));
        ASSERT_EQ(csv.exit_status, 0) << csv.err;
        const std::vector<std::string> times = sun_aim_times(csv.out);
        ASSERT_GT(times.size(), 10U) << csv.out;
        std::string moments;
        for (const std::string& t : times) moments += "@" + std::to_string(static_cast<long long>(moment_of(t))) + "\n";
        std::vector<std::string> expected = date_in(zone, {"-f", "-", "+%FT%T%:z"}, moments);
        ASSERT_EQ(expected.size(), times.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            if (zone.empty()) expected[i].replace(19, 6, "Z");
            EXPECT_EQ(times[i], expected[i]);
            EXPECT_EQ(times[i].substr(0, 10), c.day) << times[i];
        }

        const ProgramRun table = veldaro::aim::testing::aim(sun_aim_args(c.place, c.day));
        ASSERT_EQ(table.exit_status, 0) << table.err;
        const std::string first = date_in(zone, {"-d", std::string(c.day) + " 00:00:00", "+%:z"}).at(0);
        const std::string last = date_in(zone, {"-d", std::string(c.day) + " 23:59:59", "+%:z"}).at(0);
        const bool two = first != last;
        const std::string words = zone.empty() ? "times in UTC"
                                  : two        ? "times in " + zone + " (UTC" + first + ", then UTC" + last + ")"
                                               : "times in " + zone + " (UTC" + first + ")";
        EXPECT_NE(blanks_together(table.out).find("Sun aim " + std::string(c.day) + ", " + words + " "),
                  std::string::npos)
            << table.out;
        const std::string label = zone.empty() ? "UTC" : two ? "time+offset" : "UTC" + first;
        EXPECT_NE(table.out.find(label + " at sun elevation"), std::string::npos) << table.out;
        const std::size_t marked = count_of(table.out, "dd:dd:ddsdd:dd at ");
        const std::size_t bare = count_of(table.out, "dd:dd:dd at ");
        EXPECT_EQ(two ? marked : bare, times.size()) << table.out;
        EXPECT_EQ(two ? bare : marked, 0U) << table.out;
        for (const std::string& t : times) {
            EXPECT_NE(table.out.find((two ? t.substr(11) : t.substr(11, 8)) + " at "), std::string::npos) << t;
        }
    }
}

// --tz local with TZ in each form the C library reads gives the times the
// zone's name gives: the name, with a colon or without, the database's
// file, and the zone's POSIX rule (whose text then names the zone), in the
// csv, the table and the page.
TEST(ClockChangeRuns, TzInEveryFormGivesTheZonesTimes) {
    struct Case {
        Place place;
        const char* day;
        std::vector<std::string> names, rules;
    };
    const Case cases[] = {
        {BERLIN, "2026-10-25", {"Europe/Berlin", ":Europe/Berlin", ":/usr/share/zoneinfo/Europe/Berlin"},
         {"CET-1CEST,M3.5.0,M10.5.0/3", ":CET-1CEST,M3.5.0,M10.5.0/3"}},
        {BERLIN, "2026-03-29", {}, {"CET-1CEST,M3.5.0,M10.5.0/3"}},
        {DENVER, "2026-03-08", {"/usr/share/zoneinfo/America/Denver"}, {"MST7MDT,M3.2.0,M11.1.0"}},
        {DENVER, "2026-11-01", {}, {"MST7MDT,M3.2.0,M11.1.0"}},
        {SYDNEY, "2026-04-05", {}, {"AEST-10AEDT,M10.1.0,M4.1.0/3"}},
        {SYDNEY, "2026-10-04", {}, {"AEST-10AEDT,M10.1.0,M4.1.0/3"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> named = sun_aim_args(c.place, c.day);
        const ProgramRun csv = veldaro::aim::testing::aim(with(named, {"--format", "csv"}));
        const ProgramRun table = veldaro::aim::testing::aim(named);
        ASSERT_EQ(csv.exit_status, 0) << csv.err;
        std::vector<std::string> local = named;
        local.back() = "local";
        std::vector<std::string> forms = c.names;
        forms.insert(forms.end(), c.rules.begin(), c.rules.end());
        for (const std::string& tz : forms) {
            SCOPED_TRACE("TZ=" + tz + " " + c.day);
            const ProgramRun tz_csv = aim_with_tz(tz, with(local, {"--format", "csv"}));
            ASSERT_EQ(tz_csv.exit_status, 0) << tz_csv.err;
            EXPECT_EQ(tz_csv.out, csv.out);
            // The table the same, but that a rule is named by its text.
            const ProgramRun tz_table = aim_with_tz(tz, local);
            const bool rule = std::find(c.rules.begin(), c.rules.end(), tz) != c.rules.end();
            const std::string shown = rule ? tz.substr(tz.front() == ':' ? 1 : 0) : c.place.zone;
            std::string words = blanks_together(tz_table.out);
            const std::size_t at = words.find("times in " + shown + " (");
            ASSERT_NE(at, std::string::npos) << tz_table.out;
            words.replace(at + 9, shown.size(), c.place.zone);
            EXPECT_EQ(words, blanks_together(table.out));
            // And the page, whose settings name the zone once.
            const veldaro::testing::TempDirectory dir;
            const std::string page = (dir.path() / "page.html").string();
            ASSERT_EQ(aim_with_tz(tz, with(local, {"--report", page})).exit_status, 0);
            std::string page_text = page_words(veldaro::testing::read_file(page));
            ASSERT_EQ(veldaro::aim::testing::aim(with(named, {"--report", page})).exit_status, 0);
            const std::size_t in = page_text.find("Times in " + shown + ",");
            ASSERT_NE(in, std::string::npos) << page_text;
            page_text.replace(in + 9, shown.size(), c.place.zone);
            EXPECT_EQ(page_text, page_words(veldaro::testing::read_file(page)));
        }
    }
}

// A TZ that is neither a zone nor a rule is refused, saying what it read.
TEST(ClockChangeRuns, ATzThatIsNoZoneIsRefused) {
    for (const std::string tz : {"Nowhere/Land", "CET-1CEST,M3.5.0", ":/tmp"}) {
        SCOPED_TRACE(tz);
        const ProgramRun run = aim_with_tz(tz, {"--site", "52.52,13.405", "--tz", "local"});
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.err, "veldaro-aim: --tz: unknown time zone '" + tz +
                               "' (from TZ): set TZ to an IANA name such as Europe/London, a file of the zone "
                               "database, or a POSIX rule such as CET-1CEST,M3.5.0,M10.5.0/3\n");
        EXPECT_EQ(run.out, "");
    }
}

// The outages 61.5 W brings to Denver in 2026 run from 1 to 9 March, across
// the change of 8 March (tzdata, as GNU date reads it, gives each moment's
// offset), and in October. The table's heading gives each offset with the
// rows' days it holds for; the page's daily windows keep the two clocks
// apart: 08:50 to 09:04 (the rows' earliest start, 08:50:28 on 5 March, and
// latest end, 09:04:27 on 4 March) before, 09:51 to 10:01 after.
TEST(ClockChangeRuns, AnOutageListAcrossAClockChangeSaysEachOffset) {
    const std::vector<std::string> args = {"--site", DENVER.site, "--declination", "0", "--sat", "61.5W",
                                           "--tz", DENVER.zone};
    const ProgramRun csv = veldaro::aim::testing::aim(with(args, {"--sun-outage", "2026", "--format", "csv"}));
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    const std::vector<std::string> times = sun_aim_times(csv.out);
    ASSERT_GT(times.size(), 30U) << csv.out;
    std::string moments;
    for (const std::string& t : times) moments += "@" + std::to_string(static_cast<long long>(moment_of(t))) + "\n";
    EXPECT_EQ(times, date_in(DENVER.zone, {"-f", "-", "+%FT%T%:z"}, moments));

    const ProgramRun table = veldaro::aim::testing::aim(with(args, {"--sun-outage", "2026"}));
    ASSERT_EQ(table.exit_status, 0) << table.err;
    EXPECT_NE(blanks_together(table.out)
                  .find("times America/Denver (UTC-07:00 to 2026-03-07, UTC-06:00 from 2026-03-08) Satellite"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("2026-03-07  08:50:57"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("2026-03-08  09:51:57"), std::string::npos) << table.out;

    const veldaro::testing::TempDirectory dir;
    const std::string page = (dir.path() / "denver.html").string();
    const ProgramRun report = veldaro::aim::testing::aim(with(args, {"--date", "2026-01-01", "--report", page}));
    ASSERT_EQ(report.exit_status, 0) << report.err;
    const std::string text = page_words(veldaro::testing::read_file(page));
    EXPECT_NE(text.find("61.5W 2026-03-01 2026-03-07 08:50 to 09:04"), std::string::npos) << text;
    EXPECT_NE(text.find("61.5W 2026-03-08 2026-03-09 09:51 to 10:01"), std::string::npos) << text;
}

}  // namespace
}  // namespace veldaro::aim
