// The LNB setting is one truth in every output: the table, the csv, the
// json, the GeoJSON, the chart in both forms, the site's page (its table
// and its chart) and the KML show the same setting in the same words, in
// either view; an offset is the satellite's, so it means the same tilt
// whichever view is asked for. An offset that names no satellite, or a slot
// given twice, is refused.
//
// The expected settings come from tests/aim/data/installer_reference.py
// (its last lines), independently of the program: from Berlin (52.52 N
// 13.405 E, 0 m) the geometric skew on the WGS84 ellipsoid seen from behind
// the dish, plus the satellite's offset seen from there, as a line; facing
// the dish the same turns read the other way round (none here is 90).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>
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
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

// Positions west, east negative, as the list writes them.
const char* const LIST = "-19.2,ASTRA 1P\n-28.2,ASTRA 2F\n0.8,THOR 7\n-9,EUTELSAT 9B\n";
// The command line gives 19.2E's offset, the file the others; 9E has none.
const char* const OFFSETS = "# slot,degrees seen from behind, clockwise positive\n28.2E,3.5\n0.8W,85\n";

enum View { BEHIND, FRONT };
const char* const VIEWS[] = {"behind", "front"};
const char* const VIEW_WORDS[] = {"from behind the dish, looking at the satellite", "in front of the dish, facing it"};

struct Expected {
    const char* name;
    double offset_deg;          // as given, in both views
    double skew_deg, lnb_deg;   // seen from behind; facing the dish the opposite
    const char* skew_words[2];  // behind, front
    const char* lnb_words[2];
};
const Expected EXPECTED[] = {
    {"ASTRA 1P", -7, -4.468, -11.468, {"4.5 acw", "4.5 cw"}, {"11.5 acw", "11.5 cw"}},
    {"ASTRA 2F", 3.5, -11.181, -7.681, {"11.2 acw", "11.2 cw"}, {"7.7 acw", "7.7 cw"}},
    {"THOR 7", 85, 10.755, -84.245, {"10.8 cw", "10.8 acw"}, {"84.2 acw", "84.2 cw"}},
    {"EUTELSAT 9B", 0, 3.402, 3.402, {"3.4 cw", "3.4 acw"}, {"3.4 cw", "3.4 acw"}},
};

// What an output shows of a satellite: its setting and, where the output
// gives it beside, the geometric skew, each as words or as degrees.
struct Shown {
    std::string lnb, skew;
};
using ShownByName = std::map<std::string, Shown>;

std::vector<std::string> berlin(const TempDirectory& dir, View view) {
    write_file(dir.path() / "four.lst", LIST);
    write_file(dir.path() / "offsets.csv", OFFSETS);
    std::vector<std::string> args = {"--site", "52.52,13.405", "--declination", "0", "--date", "2026-07-01",
                                     "--list", "four.lst", "--skew-view", VIEWS[view], "--pol-offset", "19.2E=-7",
                                     "--pol-offsets", "offsets.csv"};
    for (const Expected& e : EXPECTED) args.insert(args.end(), {"--sat", e.name});
    return args;
}

std::string run_ok(const std::vector<std::string>& args, const TempDirectory& dir) {
    const ProgramRun run = aim(args, dir.path());
    EXPECT_EQ(run.exit_status, 0) << run.err;
    return run.out;
}

// "11.5 acw" from -11.47: the words of a number the csv and json write.
std::string words_of(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::fabs(degrees));
    return std::string(text) + (std::string(text) == "0.0" ? "" : degrees > 0 ? " cw" : " acw");
}

// The turns of a table's row, "4.5 acw": each number followed by its way.
std::vector<std::string> turns_of(const std::string& line) {
    std::vector<std::string> words, turns;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "cw" || words[i] == "acw") turns.push_back(words[i - 1] + " " + words[i]);
    }
    return turns;
}

// The table's row of each satellite: its two turns in words, the skew then the setting.
ShownByName from_table(const std::string& out) {
    ShownByName shown;
    for (const std::string& line : lines_of(out)) {
        for (const Expected& e : EXPECTED) {
            if (!line.starts_with(std::string(e.name) + " ")) continue;
            const std::vector<std::string> turns = turns_of(line);
            EXPECT_EQ(turns.size(), 2U) << line;
            if (turns.size() == 2) shown[e.name] = {turns[1], turns[0]};
        }
    }
    return shown;
}

ShownByName from_csv(const std::string& out, View view) {
    ShownByName shown;
    for (const auto& row : csv_rows(out)) {
        EXPECT_EQ(row.at("skew_view"), VIEWS[view]);
        shown[row.at("satellite")] = {row.at("lnb_skew"), row.at("skew")};
        for (const Expected& e : EXPECTED) {
            if (row.at("satellite") == e.name) {
                EXPECT_EQ(std::stod(row.at("pol_offset")), e.offset_deg) << e.name;
            }
        }
    }
    return shown;
}

std::string number_text(const nlohmann::json& value) { return std::to_string(value.get<double>()); }

ShownByName from_json(const nlohmann::json& satellites, View view) {
    ShownByName shown;
    for (const nlohmann::json& s : satellites) {
        EXPECT_EQ(s.at("skew_view"), VIEWS[view]);
        shown[s.at("satellite")] = {number_text(s.at("lnb_skew")), number_text(s.at("skew"))};
        for (const Expected& e : EXPECTED) {
            if (s.at("satellite") == e.name) {
                EXPECT_EQ(s.at("pol_offset").get<double>(), e.offset_deg) << e.name;
            }
        }
    }
    return shown;
}

ShownByName from_geojson(const std::string& out, View view) {
    nlohmann::json satellites = nlohmann::json::array();
    const nlohmann::json collection = nlohmann::json::parse(out);
    for (const nlohmann::json& f : collection.at("features")) {
        if (f.at("properties").at("kind") == "line_of_sight") satellites.push_back(f.at("properties"));
    }
    return from_json(satellites, view);
}

std::string all_text(const pugi::xml_node& node) {
    std::string text;
    for (const pugi::xpath_node n : node.select_nodes(".//text()")) text += n.node().value();
    return text;
}

// Each label "NAME SLOT, LNB skew 11.5 acw": the words after its name's
// slot; the legend's note says what they are and from where.
ShownByName from_chart(const std::string& svg, View view) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(svg.c_str());
    EXPECT_TRUE(parsed) << parsed.description();
    ShownByName shown;
    for (const pugi::xpath_node g : doc.select_nodes("//*[local-name()='g'][contains(@class,'satellite')]")) {
        const std::string label = all_text(g.node().select_node("*[local-name()='text']").node());
        const std::size_t comma = label.find(", LNB skew ");
        EXPECT_NE(comma, std::string::npos) << label;
        if (comma == std::string::npos) continue;
        shown[label.substr(0, label.rfind(' ', comma))] = {label.substr(comma + 11), ""};
    }
    const std::string notes = all_text(doc.select_node("//*[@class='notes']").node());
    EXPECT_NE(notes.find(std::string("LNB skew seen ") + VIEW_WORDS[view]), std::string::npos) << notes;
    return shown;
}

ShownByName from_kml(const std::string& kml, View view) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(kml.c_str());
    EXPECT_TRUE(parsed) << parsed.description();
    ShownByName shown;
    for (const pugi::xpath_node p : doc.select_nodes("//*[local-name()='Placemark'][*[local-name()='LineString']]")) {
        const std::string name = p.node().child("name").text().get();
        const std::string description = p.node().child("description").text().get();
        // "...; LNB skew 11.5 acw (geometric skew 4.5 acw) seen VIEW; ..."
        const std::size_t lnb = description.find("LNB skew ");
        const std::size_t skew = description.find(" (geometric skew ", lnb);
        const std::size_t seen = description.find(") seen ", skew);
        EXPECT_NE(seen, std::string::npos) << description;
        if (seen == std::string::npos) continue;
        const std::size_t end = std::min(description.find(';', seen), description.size());
        EXPECT_EQ(description.substr(seen + 7, end - seen - 7), VIEW_WORDS[view]);
        shown[name.substr(0, name.rfind(' '))] = {description.substr(lnb + 9, skew - lnb - 9),
                                                  description.substr(skew + 17, seen - skew - 17)};
    }
    return shown;
}

// The texts between each <tag> and its </tag>, in order.
std::vector<std::string> between(const std::string& text, const std::string& tag) {
    std::vector<std::string> found;
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        found.push_back(text.substr(at + open.size(), end - at - open.size()));
        at = end;
    }
    return found;
}

// The page's table by its headings (a table in blocks has them in each),
// each row by the satellite's name in its first cell.
ShownByName from_page_table(const std::string& html) {
    std::map<std::string, std::map<std::string, std::string>> rows;
    std::vector<std::string> headings;
    for (const std::string& text : between(html, "tr")) {
        if (text.starts_with("<th>")) {
            headings = between(text, "th");
            continue;
        }
        const std::vector<std::string> cells = between(text, "td");
        if (cells.empty()) continue;
        for (std::size_t i = 0; i < cells.size() && i < headings.size(); ++i) rows[cells[0]][headings[i]] = cells[i];
    }
    ShownByName shown;
    for (auto& [name, cells] : rows) {
        if (cells.contains("LNB skew")) shown[name] = {cells["LNB skew"], cells["Skew"]};
    }
    return shown;
}

std::string page_chart(const std::string& html) {
    const std::size_t div = html.find("<div class=\"chart\">");
    const std::size_t start = html.find("<svg", div);
    const std::size_t end = html.find("</svg>", start);
    EXPECT_TRUE(div != std::string::npos && end != std::string::npos);
    return html.substr(start, end + 6 - start);
}

// Words where the output writes words; numbers within the csv's and the
// json's last digit of the reference where it writes numbers.
void expect_shown(const ShownByName& shown, View view, bool numbers, bool with_skew, const std::string& output) {
    SCOPED_TRACE(output + ", seen " + VIEWS[view]);
    EXPECT_EQ(shown.size(), std::size(EXPECTED));
    const double sign = view == FRONT ? -1 : 1;
    for (const Expected& e : EXPECTED) {
        const auto found = shown.find(e.name);
        ASSERT_NE(found, shown.end()) << e.name;
        if (numbers) {
            EXPECT_NEAR(std::stod(found->second.lnb), sign * e.lnb_deg, 0.006) << e.name;
            EXPECT_NEAR(std::stod(found->second.skew), sign * e.skew_deg, 0.006) << e.name;
            EXPECT_EQ(words_of(std::stod(found->second.lnb)), e.lnb_words[view]) << e.name;
        } else {
            EXPECT_EQ(found->second.lnb, e.lnb_words[view]) << e.name;
            if (with_skew) {
                EXPECT_EQ(found->second.skew, e.skew_words[view]) << e.name;
            }
        }
    }
}

TEST(LnbSettingRuns, EveryOutputShowsTheOneSettingInBothViews) {
    for (const View view : {BEHIND, FRONT}) {
        TempDirectory dir;
        const std::vector<std::string> args = berlin(dir, view);
        const std::string table =
            run_ok(with(args, {"--svg", "strip.svg", "--report", "page.html", "--kml", "sight.kml"}), dir);
        expect_shown(from_table(table), view, false, true, "table");
        expect_shown(from_chart(read_file(dir.path() / "strip.svg"), view), view, false, false, "strip chart");
        run_ok(with(args, {"--svg", "polar.svg", "--chart", "polar"}), dir);
        expect_shown(from_chart(read_file(dir.path() / "polar.svg"), view), view, false, false, "polar chart");
        const std::string html = read_file(dir.path() / "page.html");
        expect_shown(from_page_table(html), view, false, true, "page's table");
        expect_shown(from_chart(page_chart(html), view), view, false, false, "page's chart");
        expect_shown(from_kml(read_file(dir.path() / "sight.kml"), view), view, false, true, "kml");
        expect_shown(from_csv(run_ok(with(args, {"--format", "csv"}), dir), view), view, true, true, "csv");
        const std::string json = run_ok(with(args, {"--format", "json"}), dir);
        expect_shown(from_json(nlohmann::json::parse(json).at("satellites"), view), view, true, true, "json");
        const std::string geojson = run_ok(with(args, {"--format", "geojson"}), dir);
        expect_shown(from_geojson(geojson, view), view, true, true, "geojson");
    }
}

// Without an offset the skew is the setting, and every output names it so.
TEST(LnbSettingRuns, WithoutOffsetsTheChartAndTheKmlNameTheSkew) {
    TempDirectory dir;
    write_file(dir.path() / "four.lst", LIST);
    run_ok({"--site", "52.52,13.405", "--declination", "0", "--list", "four.lst", "--sat", "ASTRA 1P", "--svg",
            "sky.svg", "--kml", "sight.kml"},
           dir);
    EXPECT_NE(read_file(dir.path() / "sky.svg").find(">, skew 4.5 acw<"), std::string::npos);
    const std::string kml = read_file(dir.path() / "sight.kml");
    EXPECT_NE(kml.find("; skew 4.5 acw seen from behind the dish, looking at the satellite"), std::string::npos) << kml;
    EXPECT_EQ(kml.find("LNB"), std::string::npos);
}

// An offset names a satellite of the list (or one chosen by its slot), once;
// the command line's are usage (2), the file's lines data (1).
TEST(LnbSettingRuns, AnOffsetForNoSatelliteOrASlotGivenTwiceIsRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string file, message;
        int status;
    };
    const Case cases[] = {
        {{"--pol-offset", "19.3E=-7"}, "",
         "--pol-offset '19.3E=-7': no satellite of the list stands at 19.3E; the nearest is 19.2E (ASTRA 1P)", 2},
        {{"--pol-offset", "19.2E=-7", "--pol-offset", "19.20E=-6"}, "",
         "--pol-offset '19.20E=-6': 19.2E has an offset already (--pol-offset '19.2E=-7'); give each slot once", 2},
        {{}, "19.2E,-7\n# again\n19.2 E,-6\n", "offsets.csv:3: 19.2E has an offset already (offsets.csv:1); give each slot once",
         1},
        {{"--pol-offset", "19.2E=-6"}, "19.2E,-7\n",
         "--pol-offset '19.2E=-6': 19.2E has an offset already (offsets.csv:1); give each slot once", 2},
        {{}, "28.2E,1\n13E,2\n", "offsets.csv:2: no satellite of the list stands at 13E; the nearest is 9E (EUTELSAT 9B)",
         1},
        {{"--sat", "45E", "--pol-offset", "46E=1"}, "",
         "--pol-offset '46E=1': no satellite of the list stands at 46E; the nearest is 45E", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDirectory dir;
        write_file(dir.path() / "four.lst", LIST);
        std::vector<std::string> args = with({"--site", "52.52,13.405", "--declination", "0", "--list", "four.lst"}, c.args);
        if (!c.file.empty()) {
            write_file(dir.path() / "offsets.csv", c.file);
            args = with(args, {"--pol-offsets", "offsets.csv"});
        }
        const ProgramRun run = aim(args, dir.path());
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.err, "veldaro-aim: " + c.message + "\n");
        EXPECT_EQ(run.out, "");
    }
    // A slot chosen by its longitude alone, in no list, takes its offset.
    TempDirectory dir;
    write_file(dir.path() / "four.lst", LIST);
    const auto rows = csv_rows(run_ok({"--site", "52.52,13.405", "--declination", "0", "--list", "four.lst", "--sat",
                                       "45E", "--pol-offset", "45.00E=1", "--format", "csv"},
                                      dir));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].at("pol_offset"), "1.00");
}

}  // namespace
}  // namespace veldaro::aim
