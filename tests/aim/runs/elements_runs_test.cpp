// Satellites from an element file: their look angles at the moment given
// against an independent computation, the age of their elements in every
// output and the refusal of old ones, --at's forms and its errors, and
// --sat by catalogue number, name and slot among them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/column_names.hpp"
#include "aim/csv_rows.hpp"
#include "aim/input/data_files.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::csv_rows;
using veldaro::aim::testing::SOURCE;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;

// Five sets: inclined 3 (40001, epoch 2026-12-26T12:00:00Z), 6 (28003) and
// 63 degrees (26004), and two within 0.05 degree of the equator (40002, 41005).
const std::string TLE = (SOURCE / "tests/aim/data/sgp4_reference.tle").string();
const std::vector<std::string> ALBUQUERQUE = {"--site", "35.0833,-106.6167", "--height", "1600", "--declination",
                                              "0", "--elements", TLE};

// The look angles from twelve sites at 2027-01-03T12:00:00Z, as
// tests/aim/data/elements_look_angles.py worked them out with python3-sgp4,
// the IAU 1982 sidereal time and pymap3d (elements_look_angles.csv beside
// it), agree with the json's to 0.001 degree; the csv's are those rounded
// to 0.01.
TEST(ElementsRuns, LookAnglesAsPython3Sgp4AndPymap3dGiveThem) {
    const auto reference = csv_rows(read_data_file(SOURCE / "tests/aim/data/elements_look_angles.csv", "reference"));
    ASSERT_EQ(reference.size(), 60U);
    std::map<std::string, std::vector<std::map<std::string, std::string>>> by_site;
    for (const auto& row : reference) by_site[row.at("latitude") + "," + row.at("longitude") + "," + row.at("height_m")].push_back(row);
    ASSERT_EQ(by_site.size(), 12U);
    for (const auto& [site, rows] : by_site) {
        SCOPED_TRACE(site);
        const std::string position = site.substr(0, site.rfind(','));
        const std::vector<std::string> common = {"--site", position, "--height", site.substr(site.rfind(',') + 1),
                                                 "--declination", "0", "--elements", TLE,
                                                 "--at", "2027-01-03T12:00:00Z", "--min-elevation", "-90"};
        const ProgramRun json = aim(with(common, {"--format", "json"}));
        const ProgramRun csv = aim(with(common, {"--format", "csv"}));
        ASSERT_EQ(json.exit_status, 0) << json.err;
        ASSERT_EQ(csv.exit_status, 0) << csv.err;
        const nlohmann::json doc = nlohmann::json::parse(json.out);
        const auto csv_satellites = csv_rows(csv.out);
        ASSERT_EQ(doc["satellites"].size(), 5U);
        ASSERT_EQ(csv_satellites.size(), 5U);
        for (const auto& row : rows) {
            const std::string number = "(" + row.at("catalogue") + ")";
            SCOPED_TRACE(number);
            const double azimuth = std::stod(row.at("azimuth"));
            const double elevation = std::stod(row.at("elevation"));
            int found = 0;
            for (const auto& s : doc["satellites"]) {
                if (!s["satellite"].get<std::string>().ends_with(number)) continue;
                ++found;
                EXPECT_NEAR(std::remainder(s["azimuth"].get<double>() - azimuth, 360.0), 0, 0.001);
                EXPECT_NEAR(s["elevation"].get<double>(), elevation, 0.001);
            }
            for (const auto& s : csv_satellites) {
                if (!s.at("satellite").ends_with(number)) continue;
                ++found;
                EXPECT_NEAR(std::remainder(std::stod(s.at("azimuth")) - azimuth, 360.0), 0, 0.0051);
                EXPECT_NEAR(std::stod(s.at("elevation")), elevation, 0.0051);
            }
            EXPECT_EQ(found, 2);
        }
    }
}

// 40001's epoch is 2026-12-26T12:00:00Z: 29, 31, 89 and 91 days after it
// and 91 before. Past 30 days "stale" in the csv, the json and the table;
// past 90 the run is refused (status 1) naming the satellite and the
// epoch, unless --stale-ok. GeoJSON's properties and the KML's
// descriptions say it too.
TEST(ElementsRuns, OldElementsAreMarkedStaleAndRefusedPast90Days) {
    const struct {
        std::string at, age, state;
        int status;
    } cases[] = {{"2027-01-24T12:00:00Z", "29.00", "current", 0},
                 {"2027-01-26T12:00:00Z", "31.00", "stale", 0},
                 {"2027-03-25T12:00:00Z", "89.00", "stale", 0},
                 {"2027-03-27T12:00:00Z", "91.00", "stale", 1},
                 {"2026-09-26T12:00:00Z", "-91.00", "stale", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const std::vector<std::string> run = with(ALBUQUERQUE, {"--sat", "40001", "--at", c.at});
        const ProgramRun csv = aim(with(run, {"--format", "csv"}));
        ASSERT_EQ(csv.exit_status, c.status) << csv.err;
        if (c.status == 1) {
            const std::string side = c.age[0] == '-' ? "after" : "before";
            EXPECT_EQ(csv.out, "");
            EXPECT_EQ(csv.err, "veldaro-aim: INCLINED GEO 3 DEG (40001): its elements' epoch, 2026-12-26T12:00:00Z, is "
                               "91.0 days " + side + " the moment computed, " + c.at +
                                   " (more than 90): SGP4's place is no longer worth having; get current elements, "
                                   "or give --stale-ok to use them all the same\n");
        }
        const std::vector<std::string> shown = c.status == 1 ? with(run, {"--stale-ok"}) : run;
        const ProgramRun kept = aim(with(shown, {"--format", "csv"}));
        ASSERT_EQ(kept.exit_status, 0) << kept.err;
        const auto rows = csv_rows(kept.out);
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0].at("elements_epoch"), "2026-12-26T12:00:00Z");
        EXPECT_EQ(rows[0].at("elements_age_days"), c.age);
        EXPECT_EQ(rows[0].at("elements_state"), c.state);
        const ProgramRun json = aim(with(shown, {"--format", "json"}));
        ASSERT_EQ(json.exit_status, 0) << json.err;
        const nlohmann::json s = nlohmann::json::parse(json.out)["satellites"][0];
        EXPECT_EQ(s["elements_epoch"], "2026-12-26T12:00:00Z");
        EXPECT_EQ(s["elements_age_days"], std::stod(c.age));
        EXPECT_EQ(s["elements_state"], c.state);
        const ProgramRun table = aim(with(shown, {"--min-elevation", "-90"}));
        ASSERT_EQ(table.exit_status, 0) << table.err;
        EXPECT_NE(table.out.find("2026-12-26T12:00:00Z"), std::string::npos) << table.out;
        EXPECT_EQ(table.out.find(" stale") != std::string::npos, c.state == "stale") << table.out;
        const ProgramRun geojson = aim(with(shown, {"--format", "geojson"}));
        ASSERT_EQ(geojson.exit_status, 0) << geojson.err;
        const nlohmann::json feature = nlohmann::json::parse(geojson.out)["features"].back()["properties"];
        EXPECT_EQ(feature["elements_epoch"], "2026-12-26T12:00:00Z");
        EXPECT_EQ(feature["elements_state"], c.state);
        const ProgramRun kml = aim(with(shown, {"--kml", "-"}));
        ASSERT_EQ(kml.exit_status, 0) << kml.err;
        const std::string days = c.age.substr(0, c.age.size() - 1);  // to 0.1 day
        EXPECT_NE(kml.out.find("; elements of 2026-12-26T12:00:00Z, " + days + " days, " + c.state + "</description>"),
                  std::string::npos)
            << kml.out;
    }
}

// The csv's heading with element files: their three columns after the rest.
TEST(ElementsRuns, TheElementsColumnsCloseTheCsvHeading) {
    const ProgramRun csv = aim(with(ALBUQUERQUE, {"--at", "2027-01-03T12:00:00Z", "--format", "csv"}));
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
              testing::columns::csv_heading() + "," + testing::columns::heading(testing::columns::ELEMENTS));
}

// One moment written five ways is one moment; "now" is the run's start.
TEST(ElementsRuns, AtTakesIso8601WithItsZoneOrNow) {
    std::string first;
    for (const char* at : {"2027-01-03T12:00:00Z", "2027-01-03T13:00:00+01:00", "2027-01-03T12:00Z",
                           "2027-01-03T07:00:00.000-05:00", "2027-01-03t13:00+0100", "2027-01-03T13:00:00+01"}) {
        SCOPED_TRACE(at);
        const ProgramRun run = aim(with(ALBUQUERQUE, {"--at", at, "--format", "csv"}));
        ASSERT_EQ(run.exit_status, 0) << run.err;
        if (first.empty()) first = run.out;
        EXPECT_EQ(run.out, first);
    }
    EXPECT_NE(first.find(",8.00,current"), std::string::npos) << first;  // 40001, 8 days after its epoch

    const double before = static_cast<double>(std::time(nullptr));
    const ProgramRun now = aim(with(ALBUQUERQUE, {"--sat", "40001", "--at", "now", "--format", "csv", "--stale-ok"}));
    const double after = static_cast<double>(std::time(nullptr));
    ASSERT_EQ(now.exit_status, 0) << now.err;
    const double epoch = 1798286400;  // 2026-12-26T12:00:00Z
    const double age = std::stod(csv_rows(now.out).at(0).at("elements_age_days"));
    EXPECT_GE(age, std::floor((before - epoch) / 86400 * 100) / 100 - 0.01);
    EXPECT_LE(age, (after - epoch) / 86400 + 0.01);
}

// Without --at, --date's noon in the zone of --tz (UTC without it).
TEST(ElementsRuns, WithoutAtTheMomentIsTheDatesNoonInTheZone) {
    const auto csv = [](const std::vector<std::string>& more) {
        const ProgramRun run = aim(with(ALBUQUERQUE, with(more, {"--format", "csv"})));
        EXPECT_EQ(run.exit_status, 0) << run.err;
        return run.out;
    };
    EXPECT_EQ(csv({"--date", "2027-01-03"}), csv({"--at", "2027-01-03T12:00:00Z"}));
    // Denver is 7 hours behind UTC in January; the epochs are written in its zone too.
    EXPECT_EQ(csv({"--date", "2027-01-03", "--tz", "America/Denver"}),
              csv({"--at", "2027-01-03T19:00:00Z", "--tz", "America/Denver"}));
    EXPECT_NE(csv({"--date", "2027-01-03", "--tz", "America/Denver"}).find(",2026-12-26T05:00:00-07:00,8.29,"),
              std::string::npos);
}

TEST(ElementsRuns, AtsErrorsSayWhatIsWrongAndHowToWriteIt) {
    const std::string form = "write it as 2027-01-03T12:00:00Z or 2027-01-03T13:00:00+01:00; or give now";
    const struct {
        std::string at, why;
    } cases[] = {
        {"2027-01-03T12:00:00",
         "no zone: end it with Z for UTC or with the offset from UTC, as 2027-01-03T13:00:00+01:00; or give now"},
        {"2027-02-30T12:00Z", "there is no such day; or give now"},
        {"2027-01-03T25:00Z", "the hour is 00 to 23 and the minute 00 to 59; " + form},
        {"2027-01-03T12:00:60Z", "the second is below 60; " + form},
        {"2027-01-03T12:00+25:00", "the zone's offset is -23:59 to +23:59; " + form},
        {"tomorrow", form},
        {"2027-01-03", form},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const ProgramRun run = aim(with(ALBUQUERQUE, {"--at", c.at}));
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "veldaro-aim: --at '" + c.at + "': " + c.why + "\n");
    }
}

// --sat among the element files' satellites: by catalogue number, by a part
// of the name, by the slot the satellite stands nearest at the moment; a
// number none has is refused.
TEST(ElementsRuns, SatChoosesByCatalogueNumberNameOrSlot) {
    const auto chosen = [](const std::vector<std::string>& sats) {
        std::vector<std::string> run = with(ALBUQUERQUE, {"--at", "2027-01-03T12:00:00Z", "--format", "csv"});
        for (const std::string& s : sats) run = with(run, {"--sat", s});
        const ProgramRun csv = aim(run);
        EXPECT_EQ(csv.exit_status, 0) << csv.err;
        std::vector<std::string> names;
        for (const auto& row : csv_rows(csv.out)) names.push_back(row.at("satellite"));
        return names;
    };
    EXPECT_EQ(chosen({"28003", "tundra", "near-zero geo 2", "110.8W"}),
              (std::vector<std::string>{"INCLINED GEO 6 DEG (28003)", "TUNDRA 63 DEG (26004)",
                                        "NEAR-ZERO GEO 2 (41005)", "INCLINED GEO 3 DEG (40001)"}));
    const ProgramRun none = aim(with(ALBUQUERQUE, {"--sat", "99999"}));
    EXPECT_EQ(none.exit_status, 2);
    EXPECT_EQ(none.err, "veldaro-aim: --sat '99999': no satellite of the element files has the catalogue number 99999\n");
    const ProgramRun several = aim(with(ALBUQUERQUE, {"--sat", "inclined"}));
    EXPECT_EQ(several.exit_status, 2);
    EXPECT_EQ(several.err, "veldaro-aim: --sat 'inclined': 2 satellites of the element files match: INCLINED GEO 3 DEG "
                           "(40001), INCLINED GEO 6 DEG (28003); give the catalogue number\n");
}

// An element file in any of its forms: the TLE and CelesTrak's OMM JSON,
// CSV and XML of the same sets (tests/aim/data/elements/same_sets.*)
// give the same rows, the alpha-5 catalogue number T0005 (270005) too.
TEST(ElementsRuns, EveryFormOfTheSameSetsGivesTheSameRows) {
    const std::vector<std::string> run = {"--site", "35.0833,-106.6167", "--declination", "0", "--at",
                                          "2027-01-03T12:00:00Z", "--format", "csv", "--sat", "40001",
                                          "--sat", "28003", "--sat", "270005", "--elements"};
    std::string first;
    for (const char* form : {"tle", "json", "csv", "xml"}) {
        SCOPED_TRACE(form);
        const ProgramRun csv =
            aim(with(run, {(SOURCE / "tests/aim/data/elements" / (std::string("same_sets.") + form)).string()}));
        ASSERT_EQ(csv.exit_status, 0) << csv.err;
        if (first.empty()) first = csv.out;
        EXPECT_EQ(csv.out, first);
    }
    const auto rows = csv_rows(first);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_TRUE(rows[0].at("satellite").ends_with("(40001)"));
    EXPECT_TRUE(rows[1].at("satellite").ends_with("(28003)"));
    EXPECT_TRUE(rows[2].at("satellite").ends_with("(270005)"));
}

// Standard input is an element file too; the sphere's slots take none.
TEST(ElementsRuns, ElementsFromStandardInputAndNotWithTheSphere) {
    const std::vector<std::string> at = {"--at", "2027-01-03T12:00:00Z", "--format", "csv"};
    const ProgramRun file = aim(with(ALBUQUERQUE, at));
    std::vector<std::string> piped = with(ALBUQUERQUE, at);
    piped[piped.size() - at.size() - 1] = "-";
    const ProgramRun from_stdin = aim(piped, "/", read_data_file(TLE, "element file"));
    ASSERT_EQ(from_stdin.exit_status, 0) << from_stdin.err;
    EXPECT_EQ(from_stdin.out, file.out);
    const ProgramRun sphere = aim(with(ALBUQUERQUE, {"--model", "sphere"}));
    EXPECT_EQ(sphere.exit_status, 2);
    EXPECT_EQ(sphere.err, "veldaro-aim: --elements: give --model wgs84; the sphere of the 1994 rules knows only slots\n");
}

}  // namespace
}  // namespace veldaro::aim
