// A page for each site of a file of sites (--report-dir): the file names an
// office's customer names make, spelled out here by hand from the rule the
// manual states; each page the very bytes --report writes for the same site
// alone; the same pages from any number of jobs; and the directories and
// columns refused, with their messages spelled out.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

const std::vector<std::string> RUN = {"--list", SHIPPED_LIST, "--date", "2026-07-01", "--format", "csv"};

struct Customer {
    std::string id, name, latitude, longitude;
    std::string page;  // its page's file name, by the rule of the manual
};

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Two customers of one name, one named like the second's page, a '/', a
// control character, a leading dot, a name of blanks, UTF-8 names and one
// of 120 two-byte letters (cut to 50 of them: 100 bytes).
const std::vector<Customer> CUSTOMERS = {
    {"K-1001", "Müller", "52.52", "13.405", "Müller.html"},
    {"K-1002", "Müller", "48.137", "11.575", "Müller-2.html"},
    {"K-1003", "Müller-2", "50.94", "6.96", "Müller-2-2.html"},
    {"K-1004", "A/B GmbH", "50.11", "8.68", "A_B GmbH.html"},
    {"K-1005", "Tab\x01" "Ctl", "53.55", "9.99", "Tab_Ctl.html"},
    {"K-1006", ".hidden", "51.34", "12.37", "_hidden.html"},
    {"K-1007", "   ", "47.37", "8.54", "row-8.html"},
    {"K-1008", "Café Zürich", "47.38", "8.55", "Café Zürich.html"},
    {"K-1009", repeated("é", 120), "46.2", "6.14", repeated("é", 50) + ".html"},
};

std::string customers_file() {
    std::string text = "id,name,lat,lon\n";
    for (const Customer& c : CUSTOMERS) text += c.id + ",\"" + c.name + "\"," + c.latitude + "," + c.longitude + "\n";
    return text;
}

// Every entry of the directory, hidden ones too, with its bytes.
std::map<std::string, std::string> files_in(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files[e.path().filename()] = read_file(e.path());
    return files;
}

std::set<std::string> names_in(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
    return names;
}

TEST(SitePagesRuns, EachCustomerGetsThePageOfTheSiteAloneUnderItsSafeName) {
    TempDirectory dir;
    write_file(dir.path() / "customers.csv", customers_file());
    const ProgramRun run =
        aim(with(RUN, {"--sites", "customers.csv", "--report-dir", "pages", "--report-name", "name"}), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"customers.csv", "pages"}));  // nothing beside the pages
    const std::map<std::string, std::string> pages = files_in(dir.path() / "pages");
    std::set<std::string> expected;
    for (const Customer& c : CUSTOMERS) expected.insert(c.page);
    std::set<std::string> written;
    for (const auto& [name, text] : pages) written.insert(name);
    EXPECT_EQ(written, expected);  // no temporary file left either
    for (const Customer& c : CUSTOMERS) {
        SCOPED_TRACE(c.page);
        const ProgramRun alone = aim(with(RUN, {"--site", c.latitude + "," + c.longitude, "--name", c.name, "--report",
                                                "alone.html"}),
                                     dir.path());
        ASSERT_EQ(alone.exit_status, 0) << alone.err;
        ASSERT_TRUE(pages.contains(c.page));
        EXPECT_EQ(pages.at(c.page), read_file(dir.path() / "alone.html"));
    }
}

// A customer's own satellite is on its page as --sat puts it there, even
// one below the horizon (101W from Berlin), which a page of the sky's
// satellites leaves out.
TEST(SitePagesRuns, ACustomersOwnSatelliteIsOnItsPageAsSatPutsIt) {
    TempDirectory dir;
    write_file(dir.path() / "customers.csv", "id,name,lat,lon,satellite\nK-1,A,52.52,13.405,19.2E\nK-2,B,52.52,13.405,101W\n");
    const ProgramRun run =
        aim(with(RUN, {"--sites", "customers.csv", "--report-dir", "pages", "--report-name", "id"}), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    for (const auto& [page, name, satellite] :
         {std::tuple{"K-1.html", "A", "19.2E"}, std::tuple{"K-2.html", "B", "101W"}}) {
        SCOPED_TRACE(page);
        const ProgramRun alone =
            aim(with(RUN, {"--site", "52.52,13.405", "--name", name, "--sat", satellite, "--report", "alone.html"}),
                dir.path());
        ASSERT_EQ(alone.exit_status, 0) << alone.err;
        EXPECT_EQ(read_file(dir.path() / "pages" / page), read_file(dir.path() / "alone.html"));
    }
}

// A declination from the file is said to be from it, on the page as in the
// table, where a typed one is "as given".
TEST(SitePagesRuns, APagesDeclinationSaysItCameFromTheFile) {
    TempDirectory dir;
    write_file(dir.path() / "customers.csv", "id,name,lat,lon,declination\nK-1,A,52.52,13.405,4.5\n");
    const ProgramRun run =
        aim(with(RUN, {"--sites", "customers.csv", "--report-dir", "pages", "--report-name", "id"}), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::string page = read_file(dir.path() / "pages" / "K-1.html");
    for (const char* words : {"Declination 4.50\u00b0 E, from the sites file", "declination 4.50\u00b0 E from the sites file",
                              "the declination from the sites file."}) {
        EXPECT_NE(page.find(words), std::string::npos) << words;
    }
    EXPECT_EQ(page.find("as given"), std::string::npos);
}

// The default names, by the row as a spreadsheet numbers it (the header is
// row 1), and the csv on standard output as it is without the pages.
TEST(SitePagesRuns, WithoutANameColumnThePagesAreNamedByTheirRowAndTheCsvIsUnchanged) {
    TempDirectory dir;
    write_file(dir.path() / "customers.csv", customers_file());
    const ProgramRun without = aim(with(RUN, {"--sites", "customers.csv"}), dir.path());
    const ProgramRun run = aim(with(RUN, {"--sites", "customers.csv", "--report-dir", "pages"}), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, without.out);
    EXPECT_EQ(names_in(dir.path() / "pages"),
              (std::set<std::string>{"row-2.html", "row-3.html", "row-4.html", "row-5.html", "row-6.html",
                                     "row-7.html", "row-8.html", "row-9.html", "row-10.html"}));
}

// 70 sites, 10 names each seven times: many blocks, and duplicates across them.
TEST(SitePagesRuns, FourJobsWriteTheSamePagesAsOne) {
    TempDirectory dir;
    std::string text = "id,name,lat,lon\n";
    for (int i = 0; i < 70; ++i) {
        text += "K" + std::to_string(i) + ",N" + std::to_string(i % 10) + "," + std::to_string(-60 + (i * 37) % 120) +
                ".5," + std::to_string(-175 + i * 5) + "\n";
    }
    write_file(dir.path() / "customers.csv", text);
    std::vector<ProgramRun> runs;
    for (const char* jobs : {"1", "4"}) {
        runs.push_back(aim(with(RUN, {"--sites", "customers.csv", "--report-dir", std::string("pages-") + jobs,
                                      "--report-name", "2", "--jobs", jobs}),
                           dir.path()));
        ASSERT_EQ(runs.back().exit_status, 0) << runs.back().err;
    }
    EXPECT_EQ(runs[0].out, runs[1].out);
    const auto one = files_in(dir.path() / "pages-1");
    EXPECT_EQ(one.size(), 70U);
    EXPECT_TRUE(one.contains("N3-7.html"));
    EXPECT_EQ(one, files_in(dir.path() / "pages-4"));
}

// A bad row stops the pages where it stops the csv; skipped, it has none.
TEST(SitePagesRuns, ABadRowHasNoPageAndStopsThePagesAfterIt) {
    TempDirectory dir;
    write_file(dir.path() / "customers.csv", "id,name,lat,lon\nK-1,A,52,13\nK-2,B,95,13\nK-3,C,48,11\n");
    const ProgramRun stopped =
        aim(with(RUN, {"--sites", "customers.csv", "--report-dir", "stopped", "--report-name", "id"}), dir.path());
    EXPECT_EQ(stopped.exit_status, 1);
    EXPECT_EQ(names_in(dir.path() / "stopped"), std::set<std::string>{"K-1.html"});
    const ProgramRun kept = aim(
        with(RUN, {"--sites", "customers.csv", "--report-dir", "kept", "--report-name", "id", "--keep-going"}), dir.path());
    EXPECT_EQ(kept.exit_status, 1);
    EXPECT_EQ(names_in(dir.path() / "kept"), (std::set<std::string>{"K-1.html", "K-3.html"}));
}

TEST(SitePagesRuns, DirectoriesAndColumnsThatCannotTakeThePagesAreRefused) {
    TempDirectory dir;
    write_file(dir.path() / "customers.csv", "id,name,lat,lon\nK-1,A,52,13\n");
    write_file(dir.path() / "plain", "x");
    std::filesystem::create_directory(dir.path() / "last-run");
    write_file(dir.path() / "last-run" / "K-1.html", "the page of the run before");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const std::string again = "Run with --help for the options.\n";
    const Case cases[] = {
        {{"--sites", "customers.csv", "--report-dir", "plain"},
         1,
         "veldaro-aim: --report-dir plain: not a directory: the pages go in one\n"},
        {{"--sites", "customers.csv", "--report-dir", "plain/pages"},
         1,
         "veldaro-aim: --report-dir plain/pages: cannot make the directory: Not a directory\n"},
        {{"--sites", "customers.csv", "--report-dir", "missing/pages"},
         1,
         "veldaro-aim: --report-dir missing/pages: cannot make the directory: No such file or directory\n"},
        // sysfs takes no file, not even root's.
        {{"--sites", "customers.csv", "--report-dir", "/sys"}, 1, "veldaro-aim: --report-dir /sys: cannot write: Permission denied\n"},
        {{"--sites", "customers.csv", "--report-dir", "last-run"},
         1,
         "veldaro-aim: --report-dir last-run: holds pages already (K-1.html): name a new or empty directory, or "
         "remove the pages of the run before\n"},
        {{"--sites", "customers.csv", "--report-dir", "pages", "--report-name", "customer"},
         1,
         "veldaro-aim: customers.csv: --report-name 'customer': no column is named 'customer'; the header names id, "
         "name, lat, lon\n"},
        {{"--sites", "customers.csv", "--report-dir", "pages", "--report-name", "5"},
         1,
         "veldaro-aim: customers.csv: --report-name '5': column 5: the header has only 4 columns\n"},
        {{"--sites", "customers.csv", "--report-dir", "pages", "--report-name", "id,name"},
         2,
         "veldaro-aim: --report-name 'id,name': one column names the pages, not 2\n"},
        {{"--site", "52,13", "--report-dir", "pages"}, 2, "veldaro-aim: --report-dir requires --sites\n" + again},
        {{"--sites", "customers.csv", "--report-name", "id"},
         2,
         "veldaro-aim: --report-name requires --report-dir\n" + again},
        {{"--sites", "customers.csv", "--report-dir", ""}, 2, "veldaro-aim: --report-dir: give a directory, not ''\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.at(c.arguments.size() - 1));
        const ProgramRun run = aim(with(RUN, c.arguments), dir.path());
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // Nothing made: a column is refused before the directory is made.
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"customers.csv", "last-run", "plain"}));
    EXPECT_EQ(read_file(dir.path() / "last-run" / "K-1.html"), "the page of the run before");
}

}  // namespace
}  // namespace veldaro::aim
