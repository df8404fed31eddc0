// What the installer hands over, read with the tools a customer and a map
// use: the site's page printed by headless chromium and read by poppler,
// its QR code read by zbarimg, the lines of sight read by GDAL's ogrinfo
// and checked against GeographicLib's own GeodSolve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/csv_rows.hpp"
#include "support/browser_pdf.hpp"
#include "support/file_fixtures.hpp"
#include "support/gis_reader.hpp"
#include "support/image_reader.hpp"
#include "support/pdf_reader.hpp"
#include "support/real_tool.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::csv_rows;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

// A wall from 200 to 230 degrees, 30 high, on an otherwise low skyline:
// from Greenwich 30.5 W (azimuth 217.0, elevation 24.6) stands behind it.
const char* const SKYLINE = "0,2\n120,4\n199,4\n200,30\n230,30\n231,5\n300,3\n";

std::vector<std::string> greenwich(const TempDirectory& dir) {
    write_file(dir.path() / "skyline.csv", SKYLINE);
    return {"--site", "51.4778,-0.0015", "--name", "GREENWICH", "--date", "2026-07-01", "--declination", "-1.2",
            "--horizon", (dir.path() / "skyline.csv").string(), "--format", "csv"};
}

std::vector<std::string> sats(const std::vector<std::string>& slots) {
    std::vector<std::string> out;
    for (const std::string& s : slots) out.insert(out.end(), {"--sat", s});
    return out;
}

// The satellites the page is for, found from the csv as the options say:
// each --sat, else those at or above the minimum elevation of 10, the
// highest first, at most 12.
std::vector<std::map<std::string, std::string>> chosen_in(const std::string& csv, bool one_by_one) {
    std::vector<std::map<std::string, std::string>> rows = csv_rows(csv);
    if (!one_by_one) std::erase_if(rows, [](const auto& r) { return std::stod(r.at("elevation")) < 10; });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return std::stod(a.at("elevation")) > std::stod(b.at("elevation")); });
    return rows;
}

bool some_line_holds(const std::string& text, const std::string& a, const std::string& b) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
}

// One page of the paper asked for, whatever the number of satellites, with
// each chosen satellite's name and true azimuth on one line as the csv
// gives them. A4 is 595.3 x 841.9 points, Letter 612 x 792.
TEST(HandoverRuns, TheReportPrintsOnOnePageWithTheSatellitesAsTheCsvGivesThem) {
    struct Case {
        std::vector<std::string> chosen;  // none: the shipped list
        const char* paper;
        double width_pt, height_pt;
    };
    const Case cases[] = {{{"28.2E"}, "a4", 595.3, 841.9},
                          {{"28.2E", "19.2E", "13E", "30.5W"}, "letter", 612, 792},
                          {{"28.2E", "19.2E", "13E", "30.5W"}, "a4", 595.3, 841.9},
                          {{}, "a4", 595.3, 841.9},
                          {{}, "letter", 612, 792}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chosen.size()) + " " + c.paper);
        TempDirectory dir;
        std::vector<std::string> arguments = with(greenwich(dir), {"--report", "site.html", "--paper", c.paper});
        arguments = with(arguments, c.chosen.empty() ? std::vector<std::string>{"--list", SHIPPED_LIST} : sats(c.chosen));
        const ProgramRun run = aim(arguments, dir.path());
        ASSERT_EQ(run.exit_status, 0) << run.err;
        veldaro::testing::print_to_pdf(dir.path() / "site.html", dir.path() / "site.pdf");
        const veldaro::testing::PdfInfo info = veldaro::testing::pdf_info(dir.path() / "site.pdf");
        EXPECT_EQ(info.pages, 1);
        EXPECT_NEAR(info.width_pt, c.width_pt, 1);
        EXPECT_NEAR(info.height_pt, c.height_pt, 1);
        const std::string text = veldaro::testing::pdf_text(dir.path() / "site.pdf");
        const auto chosen = chosen_in(run.out, !c.chosen.empty());
        const std::size_t shown = std::min<std::size_t>(chosen.size(), 12);
        if (c.chosen.empty()) {
            ASSERT_GT(chosen.size(), 12u);  // the list has more above 10 degrees than the page shows
            EXPECT_NE(text.find(std::to_string(chosen.size() - 12) + " more satellites 10° up or more"), std::string::npos)
                << text;
        }
        for (std::size_t i = 0; i < shown; ++i) {
            EXPECT_TRUE(some_line_holds(text, chosen[i].at("satellite"), chosen[i].at("azimuth")))
                << chosen[i].at("satellite") << " " << chosen[i].at("azimuth") << "\n" << text;
        }
    }
}

// The word after which a number stands on a line of the PDF's text
// ("26.2 back", "6.4 E"): the number, or NaN when the line has none.
double number_before(const std::string& line, const std::vector<std::string>& words) {
    std::istringstream in(line);
    std::string last, word;
    while (in >> word) {
        if (std::find(words.begin(), words.end(), word) != words.end()) {
            try {
                return std::stod(last);
            } catch (const std::exception&) {
            }
        }
        last = word;
    }
    return std::nan("");
}

// With the installer's settings the page still prints on one sheet, and
// each satellite's line holds its face tilt and motor angle as the csv
// gives them (to the page's one decimal), the outages in the zone asked for.
TEST(HandoverRuns, TheReportCarriesTheInstallersSettingsOnOnePage) {
    TempDirectory dir;
    const std::vector<std::string> chosen = {"28.2E", "19.2E", "13E", "30.5W"};
    const ProgramRun run = aim(with(with(greenwich(dir), sats(chosen)),
                                    {"--report", "site.html", "--dish-offset", "26", "--mount", "motor", "--sun-aim",
                                     "--tz", "Europe/London"}),
                               dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    veldaro::testing::print_to_pdf(dir.path() / "site.html", dir.path() / "site.pdf");
    EXPECT_EQ(veldaro::testing::pdf_info(dir.path() / "site.pdf").pages, 1);
    const std::string text = veldaro::testing::pdf_text(dir.path() / "site.pdf");
    EXPECT_NE(text.find("Daily window (Europe/London)"), std::string::npos) << text;
    for (const auto& row : chosen_in(run.out, true)) {
        SCOPED_TRACE(row.at("satellite"));
        // The table's line: the one with its true azimuth as the csv gives it.
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line) && line.find(" " + row.at("azimuth") + " ") == std::string::npos) {
        }
        ASSERT_FALSE(line.empty()) << text;
        const double tilt = number_before(line, {"back", "forward"});
        const double motor = number_before(line, {"E", "W"});
        if (row.at("face_tilt").empty()) {  // a satellite it cannot use: none on the page either
            EXPECT_TRUE(std::isnan(tilt)) << line;
            EXPECT_TRUE(std::isnan(motor)) << line;
            continue;
        }
        EXPECT_NEAR(line.find("forward") != std::string::npos ? -tilt : tilt, std::stod(row.at("face_tilt")), 0.051)
            << line;
        EXPECT_NEAR(motor, std::fabs(std::stod(row.at("motor_angle"))), 0.051) << line;  // csv: positive west
    }
}

// The page stands alone: nothing fetched, nothing run. Its only address is
// the SVG namespace's name, which no browser fetches.
TEST(HandoverRuns, TheReportReferencesNothingOutsideItself) {
    TempDirectory dir;
    ASSERT_EQ(aim(with(greenwich(dir), with({"--report", "site.html"}, sats({"28.2E", "30.5W"}))), dir.path()).exit_status,
              0);
    std::string html = read_file(dir.path() / "site.html");
    for (std::size_t at; (at = html.find("xmlns=\"http://www.w3.org/2000/svg\"")) != std::string::npos;) {
        html.erase(at, 34);
    }
    for (const char* outside : {"http", "src=", "href", "url(", "@import", "<script", "<link", "<img", "<iframe",
                                "<object", "<embed", "file:"}) {
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    }
    EXPECT_NE(html.find("<svg"), std::string::npos);  // the chart and the QR code, inline
    EXPECT_NE(html.find("<style>"), std::string::npos);
}

// The page draws the sky as a polar plot where the arc rises above 70
// degrees (at Quito it passes 89.6 up, by the csv), else as the strip
// (Greenwich's arc stays under 32).
TEST(HandoverRuns, TheReportDrawsAHighArcAsAPolarPlot) {
    struct Case {
        const char* site;
        const char* horizon_element;
    };
    for (const Case& c : {Case{"-0.1807,-78.4678", "<circle"}, Case{"51.4778,-0.0015", "<line"}}) {
        SCOPED_TRACE(c.site);
        TempDirectory dir;
        ASSERT_EQ(aim({"--site", c.site, "--declination", "0", "--list", SHIPPED_LIST, "--report", "site.html"}, dir.path())
                      .exit_status,
                  0);
        const std::string html = read_file(dir.path() / "site.html");
        const std::size_t horizon = html.find("class=\"horizon\"");
        ASSERT_NE(horizon, std::string::npos);
        const std::size_t element = html.rfind('<', horizon);
        EXPECT_EQ(html.substr(element, html.find(' ', element) - element), c.horizon_element);
    }
}

// A phone's camera reads the site's place: geo:LAT,LON to 6 decimals.
TEST(HandoverRuns, TheReportsQrCodeGivesTheSitesGeoUri) {
    TempDirectory dir;
    ASSERT_EQ(aim({"--site", "-33.8568,151.2153", "--declination", "12.8", "--sat", "156E", "--report", "site.html"},
                  dir.path())
                  .exit_status,
              0);
    const std::string html = read_file(dir.path() / "site.html");
    const std::size_t foot = html.find("class=\"foot\"");
    ASSERT_NE(foot, std::string::npos);
    const std::size_t start = html.find("<svg", foot);
    const std::size_t end = html.find("</svg>", start);
    ASSERT_NE(end, std::string::npos);
    write_file(dir.path() / "qr.svg", html.substr(start, end + 6 - start));
    veldaro::testing::render_png(dir.path() / "qr.svg", dir.path() / "qr.png", 400);
    EXPECT_EQ(veldaro::testing::qr_codes_in(dir.path() / "qr.png"),
              std::vector<std::string>{"geo:-33.856800,151.215300"});
}

// The outages of the year from the date, one line a season, agree with the
// days --sun-outage lists for the calendar years it spans.
TEST(HandoverRuns, TheReportsOutagesAreTheSeasonsOfTheYearFromTheDate) {
    TempDirectory dir;
    ASSERT_EQ(aim(with(greenwich(dir), with({"--report", "site.html"}, sats({"28.2E"}))), dir.path()).exit_status, 0);
    std::vector<std::string> days;
    for (const char* year : {"2026", "2027"}) {
        const ProgramRun outages = aim({"--site", "51.4778,-0.0015", "--declination", "-1.2", "--sat", "28.2E",
                                        "--sun-outage", year, "--format", "csv"},
                                       dir.path());
        for (const auto& row : csv_rows(outages.out)) {
            if (row.at("date") >= "2026-07-01" && row.at("date") < "2027-07-01") days.push_back(row.at("date"));
        }
    }
    ASSERT_GT(days.size(), 4u);
    std::sort(days.begin(), days.end());
    // Autumn's first day and spring's last.
    const std::string html = read_file(dir.path() / "site.html");
    EXPECT_NE(html.find("<td>" + days.front() + "</td>"), std::string::npos) << days.front();
    EXPECT_NE(html.find("<td>" + days.back() + "</td>"), std::string::npos) << days.back();
    EXPECT_NE(html.find("Daily window (UTC)"), std::string::npos);
}

// A decimal year names a moment, not a day: --date 2026.77671 is 0.77671 of
// 2026's 365 days from its start, 2026-10-11 11:58:46.56 UTC, and the year from
// it ends 365.2425 days later, 2027-10-11 17:47:58.56 UTC. The outages whose
// peaks --sun-outage lists in that span are the page's: 2026-10-11's, at
// 09:42, is before it, and 2027-10-12's after it.
TEST(HandoverRuns, TheSitePagesOutagesRunFromTheMomentADecimalYearNames) {
    TempDirectory dir;
    const std::vector<std::string> site = {"--site", "51.4778,-0.0015", "--declination", "-1.2", "--sat", "28.2E"};
    ASSERT_EQ(aim(with(site, {"--date", "2026.77671", "--report", "site.html"}), dir.path()).exit_status, 0);
    std::vector<std::string> days;
    for (const char* year : {"2026", "2027"}) {
        const ProgramRun outages = aim(with(site, {"--sun-outage", year, "--format", "csv"}), dir.path());
        for (const auto& row : csv_rows(outages.out)) {
            const std::string peak = row.at("date") + "T" + row.at("peak_utc");
            if (peak >= "2026-10-11T11:58:47" && peak < "2027-10-11T17:47:59") days.push_back(row.at("date"));
        }
    }
    ASSERT_GT(days.size(), 4u);
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days.front(), "2026-10-12");
    EXPECT_EQ(days.back(), "2027-10-11");
    const std::string html = read_file(dir.path() / "site.html");
    EXPECT_NE(html.find("<td>2026-10-12</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>2027-10-11</td>"), std::string::npos);
    EXPECT_EQ(html.find("<td>2026-10-11</td>"), std::string::npos);
    EXPECT_EQ(html.find("<td>2027-10-12</td>"), std::string::npos);
}

// A far end from the site as GeographicLib's GeodSolve finds it, for the
// azimuth pymap3d gives (tests/aim/data/pymap3d_pointing.py, to 0.001
// degree, 1.7 mm at 200 m): "lat lon".
std::pair<double, double> geodsolve_end(double lat, double lon, double azimuth, double length_m) {
    TempDirectory dir;
    const ProgramRun run = veldaro::testing::run_tool_ok(
        "GeodSolve", "geographiclib-tools", {"-p", "9"}, dir.path(),
        std::to_string(lat) + " " + std::to_string(lon) + " " + std::to_string(azimuth) + " " +
            std::to_string(length_m) + "\n");
    std::istringstream in(run.out);
    double lat2 = 0, lon2 = 0;
    in >> lat2 >> lon2;
    return {lat2, lon2};
}

// Metres between two points a few metres apart, near enough for 1 cm.
double metres_apart(double lat1, double lon1, double lat2, double lon2) {
    const double m_per_deg = 111320;
    return std::hypot((lat2 - lat1) * m_per_deg, (lon2 - lon1) * m_per_deg * std::cos(lat1 * M_PI / 180));
}

// "LINESTRING Z (x0 y0 z0,x1 y1 z1)" or without Z: the far end's numbers.
std::vector<double> far_end(const std::string& wkt) {
    std::string last = wkt.substr(wkt.rfind(',') + 1);
    last.erase(std::remove(last.begin(), last.end(), ')'), last.end());
    std::istringstream in(last);
    std::vector<double> numbers;
    for (double v; in >> v;) numbers.push_back(v);
    return numbers;
}

// pymap3d's pointing from Greenwich at sea level: 28.2 E at azimuth 145.554,
// elevation 25.467; 30.5 W at 216.995, 24.574 (behind the wall).
struct Pinned {
    const char* sat;
    double azimuth, elevation;
};
const Pinned GREENWICH_SATS[] = {{"28.2E", 145.554, 25.467}, {"30.5W", 216.995, 24.574}};

TEST(HandoverRuns, TheKmlHasTheSiteAndALineOfSightPerSatelliteOnTheEllipsoid) {
    TempDirectory dir;
    const ProgramRun run = aim(with(greenwich(dir), with({"--kml", "sight.kml", "--sight-length", "200"},
                                                         sats({"28.2E", "30.5W"}))),
                               dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const veldaro::testing::GisFile kml = veldaro::testing::read_with_ogr(dir.path() / "sight.kml");
    ASSERT_EQ(kml.layers.size(), 1u);
    ASSERT_EQ(kml.layers[0].feature_count, 3);
    const auto& features = kml.layers[0].features;
    EXPECT_EQ(features[0].geometry, "POINT Z (-0.0015 51.4778 0)");  // longitude first
    for (const Pinned& p : GREENWICH_SATS) {
        SCOPED_TRACE(p.sat);
        const auto f = std::find_if(features.begin(), features.end(),
                                    [&](const auto& x) { return x.fields.at("Name").ends_with(p.sat); });
        ASSERT_NE(f, features.end());
        EXPECT_EQ(f->geometry.rfind("LINESTRING Z (-0.0015 51.4778 0,", 0), 0u) << f->geometry;
        EXPECT_EQ(f->fields.at("altitudeMode"), "relativeToGround");
        const std::vector<double> end = far_end(f->geometry);
        ASSERT_EQ(end.size(), 3u);
        const auto [lat, lon] = geodsolve_end(51.4778, -0.0015, p.azimuth, 200);
        EXPECT_LT(metres_apart(end[1], end[0], lat, lon), 0.01);
        EXPECT_NEAR(end[2], 200 * std::tan(p.elevation * M_PI / 180), 0.01);
    }
    // The satellite behind the wall is drawn in its own style.
    const std::string text = read_file(dir.path() / "sight.kml");
    const std::size_t blocked = text.find("30.5W</name>");  // after the list's name, if it has one
    ASSERT_NE(blocked, std::string::npos);
    EXPECT_NE(text.substr(blocked, text.find("</Placemark>", blocked) - blocked).find("#blocked"), std::string::npos);
    EXPECT_EQ(text.substr(text.find("28.2E</name>"), 400).find("#blocked"), std::string::npos);
}

TEST(HandoverRuns, GeoJsonHasTheSiteAsAPointAndTheLinesOfSightOnTheGround) {
    TempDirectory dir;
    std::vector<std::string> arguments = greenwich(dir);
    arguments[arguments.size() - 1] = "geojson";
    const ProgramRun run = aim(with(arguments, sats({"28.2E", "30.5W"})), dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    write_file(dir.path() / "sight.geojson", run.out);
    const veldaro::testing::GisFile json = veldaro::testing::read_with_ogr(dir.path() / "sight.geojson");
    EXPECT_EQ(json.driver, "GeoJSON");
    ASSERT_EQ(json.layers.size(), 1u);
    ASSERT_EQ(json.layers[0].feature_count, 3);
    const auto& features = json.layers[0].features;
    EXPECT_EQ(features[0].geometry, "POINT (-0.0015 51.4778)");
    const ProgramRun csv = aim(with(greenwich(dir), sats({"28.2E", "30.5W"})), dir.path());
    const auto rows = csv_rows(csv.out);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(GREENWICH_SATS[i].sat);
        const auto& f = features[i + 1];
        EXPECT_EQ(f.geometry.rfind("LINESTRING (-0.0015 51.4778,", 0), 0u) << f.geometry;
        EXPECT_EQ(f.fields.at("satellite"), rows[i].at("satellite"));
        // The json's six decimals, the csv's two.
        EXPECT_NEAR(std::stod(f.fields.at("azimuth")), std::stod(rows[i].at("azimuth")), 0.005);
        EXPECT_NEAR(std::stod(f.fields.at("elevation")), std::stod(rows[i].at("elevation")), 0.005);
        EXPECT_EQ(f.fields.at("visible"), rows[i].at("visible") == "true" ? "1" : "0");  // GDAL's booleans
        const std::vector<double> end = far_end(f.geometry);
        ASSERT_EQ(end.size(), 2u);
        const auto [lat, lon] = geodsolve_end(51.4778, -0.0015, GREENWICH_SATS[i].azimuth, 200);
        EXPECT_LT(metres_apart(end[1], end[0], lat, lon), 0.01);
    }
}

// A batch as a GeoJSON text sequence: each site's point and its lines.
TEST(HandoverRuns, ABatchIsAGeoJsonTextSequence) {
    TempDirectory dir;
    write_file(dir.path() / "sites.csv", "A,51.5,-0.1\nB,-33.9,151.2\n");
    const ProgramRun run = aim({"--sites", "sites.csv", "--declination", "0", "--sat", "28.2E", "--sat", "156E",
                                "--format", "geojsonseq", "--sight-length", "50"},
                               dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\x1e'), 6);
    write_file(dir.path() / "sites.geojsons", run.out);
    const veldaro::testing::GisFile seq = veldaro::testing::read_with_ogr(dir.path() / "sites.geojsons");
    EXPECT_EQ(seq.driver, "GeoJSONSeq");
    ASSERT_EQ(seq.layers.size(), 1u);
    EXPECT_EQ(seq.layers[0].feature_count, 6);
    EXPECT_EQ(seq.layers[0].features[3].geometry, "POINT (151.2 -33.9)");
    const ProgramRun one = aim({"--sites", "sites.csv", "--format", "geojson"}, dir.path());
    EXPECT_EQ(one.exit_status, 2);
    EXPECT_NE(one.err.find("geojsonseq"), std::string::npos) << one.err;
}

// Refused before any work, naming the path and why, leaving nothing: not
// the chart asked for beside it, nor a temporary file.
TEST(HandoverRuns, AnUnwritableReportOrKmlIsRefusedBeforeAnyWork) {
    struct Case {
        const char* option;
        std::string path;
        const char* reason;
    };
    TempDirectory dir;
    std::filesystem::create_directory(dir.path() / "taken");
    write_file(dir.path() / "plain", "x");
    const Case cases[] = {{"--report", "no-such-dir/site.html", "No such file or directory"},
                          {"--kml", "no-such-dir/site.kml", "No such file or directory"},
                          {"--report", "taken", "Is a directory"},
                          {"--kml", "plain/site.kml", "Not a directory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ProgramRun run =
            aim({"--site", "51.5,-0.1", "--declination", "0", "--list", SHIPPED_LIST, "--svg", "sky.svg", c.option, c.path},
                dir.path());
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "veldaro-aim: " + c.path + ": cannot write: " + c.reason + "\n");
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"plain", "taken"}));
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken"));
    }
    const ProgramRun batch = aim({"--sites", "sites.csv", "--report", "r.html"}, dir.path());
    EXPECT_EQ(batch.exit_status, 2);
    EXPECT_NE(batch.err.find("--report"), std::string::npos) << batch.err;
}

// A name is text in every document: markup in it is escaped, never read as
// markup, and GDAL reads it back as given.
TEST(HandoverRuns, NamesWithMarkupStayTextInThePageAndTheKml) {
    TempDirectory dir;
    write_file(dir.path() / "odd.lst", "-28.2,\"A&B <i>SAT</i>\"\r\n");
    const ProgramRun run = aim({"--site", "51.4778,-0.0015", "--name", "HOME \"&\" <b>", "--declination", "0", "--list",
                                "odd.lst", "--report", "site.html", "--kml", "site.kml"},
                               dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::string html = read_file(dir.path() / "site.html");
    EXPECT_NE(html.find("<h1>HOME &quot;&amp;&quot; &lt;b&gt;</h1>"), std::string::npos);
    EXPECT_NE(html.find("A&amp;B &lt;i&gt;SAT&lt;/i&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<i>"), std::string::npos);
    const veldaro::testing::GisFile kml = veldaro::testing::read_with_ogr(dir.path() / "site.kml");
    ASSERT_EQ(kml.layers.at(0).feature_count, 2);
    EXPECT_EQ(kml.layers[0].features[0].fields.at("Name"), "HOME \"&\" <b>");
    EXPECT_EQ(kml.layers[0].features[1].fields.at("Name"), "A&B <i>SAT</i> 28.2E");
}

// Each bad use names its option and is refused before any file is read.
TEST(HandoverRuns, BadUsesOfTheNewOptionsAreRefusedNamingTheOption) {
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    const Case cases[] = {
        {{"--report", "r.html", "--paper", "a3"}, "--paper"},
        {{"--paper", "letter"}, "--paper"},
        {{"--svg", "s.svg", "--chart", "round"}, "--chart"},
        {{"--chart", "polar"}, "--chart"},
        {{"--kml", "k.kml", "--sight-length", "0"}, "--sight-length"},
        {{"--kml", "k.kml", "--sight-length", "-5"}, "--sight-length"},
        {{"--kml", "k.kml", "--sight-length", "100001"}, "--sight-length"},
        {{"--kml", "k.kml", "--sight-length", "far"}, "--sight-length"},
        {{"--sight-length", "50"}, "--sight-length"},
        {{"--format", "geojson", "--sun-outage", "2027"}, "--sun-outage"},
        {{"--format", "kml"}, "--format"},
    };
    TempDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ProgramRun run = aim(with({"--site", "51.5,-0.1", "--declination", "0", "--sat", "28.2E"}, c.arguments),
                                   dir.path());
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Straight overhead the line has no azimuth: it stands up from the site.
TEST(HandoverRuns, ASatelliteOverheadGetsAVerticalLine) {
    TempDirectory dir;
    const ProgramRun run = aim({"--site", "0,10", "--declination", "0", "--sat", "10E", "--kml", "up.kml",
                                "--format", "csv"},
                               dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    ASSERT_EQ(csv_rows(run.out)[0].at("elevation"), "90.00");
    const veldaro::testing::GisFile kml = veldaro::testing::read_with_ogr(dir.path() / "up.kml");
    ASSERT_EQ(kml.layers[0].feature_count, 2);
    const std::vector<double> end = far_end(kml.layers[0].features[1].geometry);
    ASSERT_EQ(end.size(), 3u);
    EXPECT_LT(metres_apart(end[1], end[0], 0, 10), 0.01);
    EXPECT_NEAR(end[2], 200, 0.01);
}

}  // namespace
}  // namespace veldaro::aim
