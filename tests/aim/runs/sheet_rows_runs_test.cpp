// The rows of a sites file as offices export them, through the real binary:
// each row read right or refused with why, where it is in the sheet and
// the field as the file has it. Each expected row is the one the program
// gives for the same site given alone with --site, --name and --height, the
// numbers written out by hand from the file's (2.962 with a thousands
// separator is 2962 m).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/column_names.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::lines_of;
using veldaro::aim::testing::spread_sites;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;
namespace columns = veldaro::aim::testing::columns;

const std::string HEADER = columns::CSV_HEADING_LINE;

class SheetRowsRuns : public ::testing::Test {
protected:
    void SetUp() override { write_file(dir.path() / "one.lst", "101,SES-1\n"); }

    ProgramRun batch(const std::vector<std::string>& more, std::string_view input = {}) const {
        return aim(with({"--list", "one.lst", "--declination", "2", "--format", "csv"}, more), dir.path(), input);
    }
    // The site's rows as a run of that site alone writes them, without the header.
    std::string alone(const std::string& position, const std::string& name, const std::string& height = "0") const {
        const ProgramRun run = batch({"--site", position, "--name", name, "--height", height});
        EXPECT_EQ(run.exit_status, 0) << run.err;
        return run.out.substr(HEADER.size());
    }

    TempDirectory dir;
};

const std::string SHIFTED =
    ": a field more or less shifts the ones after it into the wrong columns";

// The classic unquoted decimal comma, a field left out, and a headerless
// file whose rows grow: each refused with both counts, the good rows read.
TEST_F(SheetRowsRuns, ARowOfMoreOrFewerFieldsThanTheHeaderIsRefusedWithBothCounts) {
    struct Case {
        std::string input;
        std::string good;  // the good row's site, name B
        std::string error;
    };
    const Case cases[] = {
        {"id,name,lat,lon\n1,A,52,52,13,405\n2,B,52.52,13.405\n", "52.52,13.405",
         "stdin:2: row 2 (1): 6 fields where the header has 4" + SHIFTED +
             "; decimal commas? a number such as 52,52 splits in two at its comma: quote it, or export with ';' "
             "between the fields"},
        {"name,lat,lon\nA,52,52,13,405\nB,52.52,13.405\n", "52.52,13.405",
         "stdin:2: row 2 (A): 5 fields where the header has 3" + SHIFTED +
             "; decimal commas? a number such as 52,52 splits in two at its comma: quote it, or export with ';' "
             "between the fields"},
        {"B,51.5,5.1\nA,51,5,-0,1\n", "51.5,5.1",
         "stdin:2: row 2 (A): 5 fields where the first row has 3" + SHIFTED +
             "; decimal commas? a number such as 51,5 splits in two at its comma: quote it, or export with ';' "
             "between the fields"},
        {"name,lat,lon,height\n52.5,13.4,100\nB,52.52,13.405,,\n", "52.52,13.405",
         "stdin:2: row 2 (52.5): 3 fields where the header has 4" + SHIFTED},
        {"name;lat;lon\nA;52,5;13,4;7\nB;52,52;13,405\n", "52.52,13.405",
         "stdin:2: row 2 (A): 4 fields where the header has 3" + SHIFTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun stopped = batch({"--sites", "-"}, c.input);
        EXPECT_EQ(stopped.exit_status, 1);
        EXPECT_EQ(stopped.out, c.input.starts_with("B,") ? HEADER + alone(c.good, "B") : "");
        EXPECT_EQ(stopped.err, "veldaro-aim: " + c.error + "\n");
        const ProgramRun kept_going = batch({"--sites", "-", "--keep-going"}, c.input);
        EXPECT_EQ(kept_going.exit_status, 1);
        EXPECT_EQ(kept_going.out, HEADER + alone(c.good, "B"));
        EXPECT_EQ(kept_going.err, "veldaro-aim: " + c.error + "\nveldaro-aim: stdin: 1 row skipped for the errors above\n");
    }
}

// Without a header, a first row of two numbers split at their decimal
// commas has the count of a site with a height and a declination: the
// whole numbers it would take say nothing of which it is.
TEST_F(SheetRowsRuns, AHeaderlessRowThatReadsAsTwoSplitNumbersIsRefused) {
    const ProgramRun run = batch({"--sites", "-"}, "A,51,5,-0,1\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "veldaro-aim: stdin:1: row 1 (A): 51,5,-0,1 reads as latitude 51, longitude 5, height -0 m "
                       "and declination 1, or as 51,5 and -0,1 split at decimal commas: write the decimal points, or "
                       "head the columns\n");
    // Headed, or with a decimal anywhere, or in a semicolon file, the row says what it is.
    for (const char* input : {"name,lat,lon,height,declination\nB,51,5,-0,1\n", "B,51,5,-0,1.5\n", "B;51;5;-0;1\n"}) {
        SCOPED_TRACE(input);
        const ProgramRun read = batch({"--sites", "-"}, input);
        EXPECT_EQ(read.exit_status, 0) << read.err;
    }
}

// Some 2 % of the rows a field too many or too few, among good ones that
// several jobs work out: each bad row is counted once, and the good rows
// come out as they do from the file without the bad ones.
TEST_F(SheetRowsRuns, KeepingGoingSkipsEachRowOfTheWrongCountOnce) {
    const std::vector<std::string> good = lines_of(spread_sites(0, 500));
    std::string clean = "name,lat,lon,height\n";
    std::string mixed = clean;
    int bad = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        clean += good[i] + "\n";
        mixed += good[i] + "\n";
        if (i % 50 == 7) {
            mixed += "X" + std::to_string(i) + (i % 100 == 7 ? ",52,52,13,405,1\n" : ",52.5,13.4\n");
            ++bad;
        }
    }
    write_file(dir.path() / "clean.csv", clean);
    write_file(dir.path() / "mixed.csv", mixed);
    const ProgramRun expected = batch({"--sites", "clean.csv"});
    ASSERT_EQ(expected.exit_status, 0) << expected.err;
    for (const char* jobs : {"1", "4"}) {
        SCOPED_TRACE(jobs);
        const ProgramRun run = batch({"--sites", "mixed.csv", "--keep-going", "--jobs", jobs});
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, expected.out);
        const std::vector<std::string> errors = lines_of(run.err);
        ASSERT_EQ(errors.size(), static_cast<std::size_t>(bad) + 1);
        EXPECT_EQ(errors.back(), "veldaro-aim: mixed.csv: " + std::to_string(bad) + " rows skipped for the errors above");
        EXPECT_NE(errors[0].find("row 10 (X7): 6 fields where the header has 4"), std::string::npos) << errors[0];
        EXPECT_NE(errors[1].find("row 61 (X57): 3 fields where the header has 4"), std::string::npos) << errors[1];
    }
}

// An office's 50,000 customers with 1 % bad rows of every kind the reader
// refuses, in each form an export takes (comma, semicolon with decimal
// commas, tab), under eight jobs and one: each bad row is named once, by its
// own id, and the good rows come out as from the comma file without them.
TEST_F(SheetRowsRuns, FiftyThousandRowsWithOnePercentBadOnesInEveryFormUnderEightJobs) {
    struct Form {
        const char* what;
        char delimiter, decimal_mark;
    };
    const Form forms[] = {{"comma", ',', '.'}, {"semicolon, decimal comma", ';', ','}, {"tab", '\t', '.'}};
    // Each a bad row's fields after its id: a field too many (the classic
    // unquoted decimal comma of a comma file), one too few, a latitude that
    // is no number, a NaN, a longitude given as the latitude, and an empty
    // latitude.
    const std::vector<std::vector<std::string>> bad_forms = {{"52", "52", "13", "405", "1"}, {"52.5", "13.4"},
                                                             {"abc", "13.4", "0"},          {"nan", "13.4", "0"},
                                                             {"106.6", "35.1", "0"},        {"", "13.4", "0"}};
    const auto line = [](const Form& form, const std::vector<std::string>& fields) {
        std::string text;
        for (const std::string& field : fields) {
            if (!text.empty()) text += form.delimiter;
            for (const char c : field) text += c == '.' ? form.decimal_mark : c;
        }
        return text + "\n";
    };
    std::optional<std::string> expected;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        std::string clean = line(form, {"name", "lat", "lon", "height"});
        std::string mixed = clean;
        std::vector<std::string> bad_ids;
        for (long long i = 0; i < 50000; ++i) {
            const std::string good = line(form, {"S" + std::to_string(i),
                                                 std::to_string(-70 + i * 7919 % 140) + "." + std::to_string(i % 10),
                                                 std::to_string(-180 + i * 104729 % 360), std::to_string(i % 2000)});
            clean += good;
            mixed += good;
            if (i % 100 == 37) {
                bad_ids.push_back("B" + std::to_string(i));
                std::vector<std::string> fields = {bad_ids.back()};
                const auto& bad = bad_forms[static_cast<std::size_t>(i / 100) % bad_forms.size()];
                fields.insert(fields.end(), bad.begin(), bad.end());
                mixed += line(form, fields);
            }
        }
        write_file(dir.path() / "clean.csv", clean);
        write_file(dir.path() / "mixed.csv", mixed);
        const ProgramRun clean_run = batch({"--sites", "clean.csv"});
        ASSERT_EQ(clean_run.exit_status, 0) << clean_run.err;
        if (!expected) expected = clean_run.out;
        EXPECT_TRUE(clean_run.out == *expected) << "the clean file reads otherwise than the comma file";
        for (const char* jobs : {"8", "1"}) {
            SCOPED_TRACE(jobs);
            const ProgramRun run = batch({"--sites", "mixed.csv", "--keep-going", "--jobs", jobs});
            EXPECT_EQ(run.exit_status, 1);
            EXPECT_TRUE(run.out == *expected) << "the good rows differ from the clean file's";
            const std::vector<std::string> errors = lines_of(run.err);
            ASSERT_EQ(errors.size(), bad_ids.size() + 1);
            for (std::size_t k = 0; k < bad_ids.size(); ++k) {
                EXPECT_NE(errors[k].find(" (" + bad_ids[k] + "): "), std::string::npos) << errors[k];
            }
            EXPECT_EQ(errors.back(), "veldaro-aim: mixed.csv: " + std::to_string(bad_ids.size()) +
                                         " rows skipped for the errors above");
        }
    }
}

// The row a spreadsheet shows (a line end in an address makes it one less
// than the file's line), the id the office knows the customer by, and the
// field as it is in the file.
TEST_F(SheetRowsRuns, AnErrorNamesTheRowAsTheSheetShowsItAndQuotesTheField) {
    const std::string before = "id,name,address,lat,lon,height\nK-1012,A,\"1 Main St\nSpringfield\",35,-106,0\n";
    const std::pair<std::string, std::string> cases[] = {
        {"K-1013,B,x,,-106,0", "stdin:4: row 3 (K-1013): no latitude in column 'lat'"},
        {"K-1013,B,x,35,,0", "stdin:4: row 3 (K-1013): no longitude in column 'lon'"},
        {"K-1013,B,x,-106.6167,35.0844,0",
         "stdin:4: row 3 (K-1013): latitude '-106.6167': 106.6167 degrees is beyond 90; swapped? column 'lon' holds "
         "'35.0844': choose the columns with --columns lat=5,lon=4"},
        {"K-1013,B,x,nan,-106,0", "stdin:4: row 3 (K-1013): latitude 'nan': not a number"},
        {"K-1013,B,x,35,-inf,0", "stdin:4: row 3 (K-1013): longitude '-inf': not a number"},
        {"K-1013,B,x,35,-106,Infinity", "stdin:4: row 3 (K-1013): height 'Infinity': not a number"},
        {",B,x,35,-106,9001", "stdin:4: row 3 (B): height '9001': 9001.0 m is outside -500 to 9000 m"},
    };
    for (const auto& [row, error] : cases) {
        SCOPED_TRACE(row);
        const ProgramRun run = batch({"--sites", "-"}, before + row + "\n");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, "veldaro-aim: " + error + "\n");
        EXPECT_EQ(run.out, HEADER + alone("35,-106", "A"));
    }
    // Semicolons and decimal commas: the field as written, not as read.
    const ProgramRun comma = batch({"--sites", "-"}, "Name;Lat;Lon;Height\n\nA;52,5;13,4;1.600.0\n");
    EXPECT_EQ(comma.err, "veldaro-aim: stdin:3: row 3 (A): height '1.600.0': '.' is no decimal mark in a row whose "
                         "decimal mark is ','\n");
}

// Each row in the numbers of its locale: its coordinates show its decimal
// mark, and the other mark in a height groups thousands.
TEST_F(SheetRowsRuns, NumbersAreReadInTheRowsOwnDecimalMark) {
    struct Case {
        std::string input;
        std::string site, height;  // as given alone
    };
    const Case cases[] = {
        {"name;lat;lon;height\nB;52,5;13,4;2.962\n", "52.5,13.4", "2962"},
        {"name;lat;lon;height\nB;52,5;13,4;1.600,0\n", "52.5,13.4", "1600"},
        {"name;lat;lon;height\nB;52.5;13.4;2.962\n", "52.5,13.4", "2.962"},
        {"name\tlat\tlon\theight\nB\t52,5\t13,4\t2.962\n", "52.5,13.4", "2962"},
        {"name,lat,lon,height\nB,\"52,5\",\"13,4\",\"1.600,5\"\n", "52.5,13.4", "1600.5"},
        {"name,lat,lon,height\nB,35.0844,-106.6504,\"1,600\"\n", "35.0844,-106.6504", "1600"},
        {"name,lat,lon,height\nB,35.0844,\u2212106.6504,\u221220\n", "35.0844,-106.6504", "-20"},
        {"name,lat,lon\nB,35\u00BA05'N,106\u00BA39'W\n", "35:05N,106:39W", "0"},
        {"name;lat;lon;height\nB;35\u00BA05'30,5\"N;106\u00BA39'W;0\n", "35:05:30.5N,106:39W", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun run = batch({"--sites", "-"}, c.input);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.out, HEADER + alone(c.site, "B", c.height));
    }
}

TEST_F(SheetRowsRuns, ANumberThatTheRowsMarkDoesNotExplainIsRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {"A;52;13;2.962", "height '2.962': '.' may part thousands or decimals, and no coordinate of the row shows "
                          "which: write 2962, or 2,962 for 2.962 m"},
        {"A;52,5;13,4;12.345", "height '12.345': 12345.0 m is outside -500 to 9000 m"},
        {"A;52,5;13.4;0", "longitude '13.4': '.' is no decimal mark in a row whose decimal mark is ',', nor a "
                          "thousands separator in a coordinate"},
        {"A;52,5;13,4;1,600.5", "height '1,600.5': '.' is no decimal mark in a row whose decimal mark is ','"},
    };
    for (const auto& [row, error] : cases) {
        SCOPED_TRACE(row);
        const ProgramRun run = batch({"--sites", "-"}, "name;lat;lon;height\n" + row + "\n");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, "veldaro-aim: stdin:2: row 2 (A): " + error + "\n");
    }
}

// Headings of German, French, Spanish, Italian and Portuguese offices and
// of GPS tools, each with the height in its unit.
TEST_F(SheetRowsRuns, HeadingsInTheOfficesLanguagesAndUnitsAreRead) {
    struct Case {
        std::string header;
        std::string height_field, height_m;
    };
    const Case cases[] = {
        {"Nom;Breitengrad;L\u00e4ngengrad;H\u00f6he (m)", "100", "100"},
        {"Nombre;Latitud;Longitud;Altura [m]", "100", "100"},
        {"Nome;Latitude (WGS84);Longitude (WGS84);Altitude m", "100", "100"},
        {"Name;GPS Latitude;GPS Longitude;HAE (m)", "100", "100"},
        {"Name;Lat \u00b0;Lon \u00b0;Altitude ft", "100", "30.48"},
        {"Name;Breite;L\u00e4nge;Height_km", "0,1", "100"},
        {"Name;Latitudine;Longitudine;Quota (m s.l.m.)", "100", "100"},
        {"Name;Lat;Lon;Elevation (ft MSL)", "1.000", "304.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const ProgramRun run = batch({"--sites", "-"}, c.header + "\nB;52,5;13,4;" + c.height_field + "\n");
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.out, HEADER + alone("52.5,13.4", "B", c.height_m));
    }
    const std::string own_words = "Ort;N\u00f6rdliche Breite;\u00d6stliche L\u00e4nge\nB;52,5;13,4\n";
    const ProgramRun chosen = batch(
        {"--sites", "-", "--columns", "name=ORT,lat=N\u00d6RDLICHE BREITE,lon=\u00d6STLICHE L\u00c4NGE"}, own_words);
    EXPECT_EQ(chosen.exit_status, 0) << chosen.err;
    EXPECT_EQ(chosen.out, HEADER + alone("52.5,13.4", "B"));
    const ProgramRun inches = batch({"--sites", "-"}, "Name;Lat;Lon;Height (in)\nB;52,5;13,4;100\n");
    EXPECT_EQ(inches.exit_status, 1);
    EXPECT_EQ(inches.err, "veldaro-aim: stdin:1: column 4 'Height (in)': 'in' is no unit of a height (m, ft or km): "
                          "give the height's column and unit with --columns, as height_m=4 or height_ft=4\n");
}

// Excel's "sep=" line, an old Mac's CR line ends, title rows above the
// header: each read as the plain file is.
TEST_F(SheetRowsRuns, TheFormsOfExportsAroundTheRowsAreRead) {
    const std::string expected = HEADER + alone("52.5,13.4", "A", "100") + alone("-33.9,151.2", "B");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "sep=;\r\nName;Lat;Lon;Height\r\nA;52,5;13,4;100\r\nB;-33,9;151,2;\r\n"},
        {{}, "\"sep=;\"\nName;Lat;Lon;Height\nA;52,5;13,4;100\nB;-33,9;151,2;\n"},
        {{}, "Name,Lat,Lon,Height\rA,52.5,13.4,100\rB,-33.9,151.2,\r"},
        {{}, "Kundenliste 2026;;;\r\n;;;\r\nName;Breite;L\u00e4nge;H\u00f6he\r\nA;52,5;13,4;100\r\nB;-33,9;151,2;\r\n"},
        {{"--skip-rows", "2"}, "Stand;2026;1;3\r\n\r\nName;Breite;L\u00e4nge;H\u00f6he\r\nA;52,5;13,4;100\r\nB;-33,9;151,2;\r\n"},
    };
    for (const auto& [args, input] : cases) {
        SCOPED_TRACE(input);
        const ProgramRun run = batch(with({"--sites", "-"}, args), input);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
    // A CR alone ends a line for the messages too; the "sep=" line is no row of the sheet.
    EXPECT_EQ(batch({"--sites", "-"}, "name,lat,lon\rA,10,20\rB,95,0\r").err,
              "veldaro-aim: stdin:3: row 3 (B): latitude '95': 95.0000 degrees is beyond 90; swapped? column 'lon' "
              "holds '0': choose the columns with --columns lat=3,lon=2\n");
    EXPECT_EQ(batch({"--sites", "-"}, "sep=,\nname,lat,lon\nA,10,20\nB,95,0\n").err,
              "veldaro-aim: stdin:4: row 3 (B): latitude '95': 95.0000 degrees is beyond 90; swapped? column 'lon' "
              "holds '0': choose the columns with --columns lat=3,lon=2\n");
}

// A height from the sea is read as the height above the ellipsoid. The
// bounds are pymap3d's (data/height_datum_reference.py: 0.0000695 degree at
// most for 50 m, 0.0001474 for 106 m, the geoid's farthest from the
// ellipsoid); the program's own look angles keep to them.
TEST_F(SheetRowsRuns, AHeightFromTheSeaTurnsTheLookAnglesByAHair) {
    std::string sites = "name,lat,lon,Height (m a.s.l.)\n";
    for (int latitude = -75; latitude <= 75; latitude += 15) {
        for (const char* height : {"0", "50", "106", "3000", "3050", "3106"}) {
            sites += "S," + std::to_string(latitude) + "," + std::to_string(latitude * 2) + "," + height + "\n";
        }
    }
    const ProgramRun run = aim({"--sites", "-", "--list", veldaro::aim::testing::SHIPPED_LIST, "--declination", "0",
                                "--format", "json", "--jobs", "2"},
                               dir.path(), sites);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> docs = lines_of(run.out);
    ASSERT_EQ(docs.size(), 66u);
    int compared = 0;
    for (std::size_t base = 0; base < docs.size(); base += 3) {
        const nlohmann::json sea = nlohmann::json::parse(docs[base]);
        for (const auto& [raised, bound] : {std::pair{1U, 0.0001}, std::pair{2U, 0.0002}}) {
            const nlohmann::json high = nlohmann::json::parse(docs[base + raised]);
            for (std::size_t s = 0; s < sea["satellites"].size(); ++s) {
                const nlohmann::json& a = sea["satellites"][s];
                const nlohmann::json& b = high["satellites"][s];
                if (a["elevation"].get<double>() <= 0) continue;
                EXPECT_LT(std::abs(a["azimuth"].get<double>() - b["azimuth"].get<double>()), bound) << docs[base];
                EXPECT_LT(std::abs(a["elevation"].get<double>() - b["elevation"].get<double>()), bound) << docs[base];
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// A kept column of the output's own name would make two columns of it in
// the csv; refused before any site is worked out.
TEST_F(SheetRowsRuns, AKeptColumnOfAnOutputColumnsNameIsRefused) {
    const std::string sites = "id,name,lat,lon,Satellite,azimuth\n1,A,10,20,19.2E,x\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--keep", "satellite"}, "Satellite"},
        {{"--keep", "id,5"}, "Satellite"},
        {{"--keep", "6"}, "azimuth"},
    };
    for (const auto& [args, name] : cases) {
        SCOPED_TRACE(args.at(1));
        const ProgramRun run = batch(with({"--sites", "-"}, args), sites);
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "veldaro-aim: --keep: '" + name +
                               "' is one of the output's own columns, so the csv would have it twice: leave it out of "
                               "--keep, or rename it in stdin\n");
    }
    const ProgramRun others = batch({"--sites", "-", "--keep", "id"}, sites);
    EXPECT_EQ(others.exit_status, 0) << others.err;
}

}  // namespace
}  // namespace veldaro::aim
