// The sky chart in both forms at the sites where it is hardest to read (the
// arc overhead at Quito, Singapore and Nairobi, low along the horizon at
// Reykjavik), with the whole shipped list: read back with pugixml against
// the csv of the same run, and rendered by rsvg-convert.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/csv_rows.hpp"
#include "support/file_fixtures.hpp"
#include "support/image_reader.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::csv_rows;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

// One satellite's group as drawn: its mark, its label's ground, its words
// (the text element's whole content) and its leader, if any.
struct Drawn {
    double cx = 0, cy = 0;
    std::string words;
    Box label{};
    bool has_leader = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

std::string all_text(const pugi::xml_node& node) {
    std::string text;
    for (const pugi::xml_node child : node.children()) {
        text += child.type() == pugi::node_pcdata ? std::string(child.value()) : all_text(child);
    }
    return text;
}

std::vector<Drawn> drawn_satellites(const pugi::xml_document& svg) {
    std::vector<Drawn> found;
    for (const pugi::xpath_node g : svg.select_nodes("//*[local-name()='g'][contains(@class,'satellite')]")) {
        Drawn d;
        const pugi::xml_node mark = g.node().child("circle");
        d.cx = mark.attribute("cx").as_double();
        d.cy = mark.attribute("cy").as_double();
        const pugi::xml_node ground = g.node().find_child_by_attribute("rect", "class", "label-ground");
        const double x = ground.attribute("x").as_double(), y = ground.attribute("y").as_double();
        d.label = {x, y, x + ground.attribute("width").as_double(), y + ground.attribute("height").as_double()};
        d.words = all_text(g.node().child("text"));
        const pugi::xml_node leader = g.node().find_child_by_attribute("line", "class", "leader");
        d.has_leader = !leader.empty();
        d.x1 = leader.attribute("x1").as_double(), d.y1 = leader.attribute("y1").as_double();
        d.x2 = leader.attribute("x2").as_double(), d.y2 = leader.attribute("y2").as_double();
        found.push_back(d);
    }
    return found;
}

// The slot as a label writes it, from the csv's degrees east: "28.2E", "0.8W".
std::string slot_of(const std::string& sat_longitude) {
    const double east = std::stod(sat_longitude);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%s", std::fabs(east), east < 0 ? "W" : "E");
    return text;
}

struct Site {
    const char* name;
    const char* position;
};
const Site SITES[] = {{"QUITO", "-0.1807,-78.4678"},
                      {"SINGAPORE", "1.3521,103.8198"},
                      {"NAIROBI", "-1.2921,36.8219"},
                      {"REYKJAVIK", "64.1466,-21.9426"}};

struct Drawing {
    pugi::xml_document svg;
    std::vector<std::map<std::string, std::string>> csv;
    std::string text;
};

void draw(Drawing& d, const TempDirectory& dir, const Site& site, const char* form) {
    const auto run = aim({"--site", site.position, "--name", site.name, "--declination", "0", "--date", "2026-07-01",
                          "--list", SHIPPED_LIST, "--format", "csv", "--chart", form, "--svg", "sky.svg"},
                         dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    d.csv = csv_rows(run.out);
    d.text = read_file(dir.path() / "sky.svg");
    ASSERT_TRUE(d.svg.load_string(d.text.c_str()));
}

// Every satellite above the horizon is drawn with its name and slot as one
// text element; no label lies over another label or another's mark; each
// leader runs from its own mark's centre to the edge of its own label, and
// a label without one touches its mark.
TEST(SkyChartForms, EveryLabelIsReadableAndTiedToItsOwnMark) {
    for (const Site& site : SITES) {
        for (const char* form : {"strip", "polar"}) {
            SCOPED_TRACE(std::string(site.name) + " " + form);
            TempDirectory dir;
            Drawing d;
            draw(d, dir, site, form);
            const std::vector<Drawn> drawn = drawn_satellites(d.svg);
            std::map<std::string, int> words;
            for (const Drawn& s : drawn) ++words[s.words];
            std::size_t above = 0;
            for (const auto& row : d.csv) {
                if (std::stod(row.at("elevation")) < 0) continue;
                ++above;
                EXPECT_EQ(words[row.at("satellite") + " " + slot_of(row.at("sat_longitude"))], 1)
                    << row.at("satellite");
            }
            EXPECT_EQ(drawn.size(), above);
            EXPECT_EQ(d.text.find("left off"), std::string::npos);
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const Drawn& s = drawn[i];
                for (std::size_t j = 0; j < drawn.size(); ++j) {
                    if (j == i) continue;
                    const Box other_mark{drawn[j].cx - 4, drawn[j].cy - 4, drawn[j].cx + 4, drawn[j].cy + 4};
                    EXPECT_FALSE(s.label.overlaps(other_mark)) << s.words << " over the mark of " << drawn[j].words;
                    if (j > i) {
                        EXPECT_FALSE(s.label.overlaps(drawn[j].label)) << s.words << " over " << drawn[j].words;
                    }
                }
                const Box& b = s.label;
                if (s.has_leader) {
                    EXPECT_NEAR(s.x1, s.cx, 0.05) << s.words;
                    EXPECT_NEAR(s.y1, s.cy, 0.05) << s.words;
                    const bool on_edge = (std::fabs(s.x2 - b.x0) < 0.15 || std::fabs(s.x2 - b.x1) < 0.15 ||
                                          std::fabs(s.y2 - b.y0) < 0.15 || std::fabs(s.y2 - b.y1) < 0.15) &&
                                         s.x2 > b.x0 - 0.15 && s.x2 < b.x1 + 0.15 && s.y2 > b.y0 - 0.15 &&
                                         s.y2 < b.y1 + 0.15;
                    EXPECT_TRUE(on_edge) << s.words;
                } else {
                    const double dx = std::max({b.x0 - s.cx, s.cx - b.x1, 0.0});
                    const double dy = std::max({b.y0 - s.cy, s.cy - b.y1, 0.0});
                    EXPECT_LT(std::hypot(dx, dy), 8) << s.words;
                }
            }
            veldaro::testing::render_png(dir.path() / "sky.svg", dir.path() / "sky.png", 1200);
            EXPECT_EQ(read_file(dir.path() / "sky.png").substr(1, 3), "PNG");
        }
    }
}

// The polar plot: the zenith at the horizon circle's centre, an elevation E
// at (90 - E) / 90 of its radius, north up and east to the right.
TEST(SkyChartForms, ThePolarPlotPutsEachMarkWhereItsAzimuthAndElevationSay) {
    for (const Site& site : SITES) {
        SCOPED_TRACE(site.name);
        TempDirectory dir;
        Drawing d;
        draw(d, dir, site, "polar");
        const pugi::xml_node horizon = d.svg.select_node("//*[@class='horizon']").node();
        const double cx = horizon.attribute("cx").as_double(), cy = horizon.attribute("cy").as_double();
        const double r = horizon.attribute("r").as_double();
        std::vector<Drawn> drawn = drawn_satellites(d.svg);
        std::size_t i = 0;
        for (const auto& row : d.csv) {
            const double elevation = std::stod(row.at("elevation")), azimuth = std::stod(row.at("azimuth"));
            if (elevation < 0) continue;
            const double from_centre = r * (90 - elevation) / 90;
            const double x = cx + from_centre * std::sin(azimuth * M_PI / 180);
            const double y = cy - from_centre * std::cos(azimuth * M_PI / 180);
            bool found = false;
            for (const Drawn& s : drawn) found = found || (std::hypot(s.cx - x, s.cy - y) < 0.2 && s.words.rfind(row.at("satellite"), 0) == 0);
            EXPECT_TRUE(found) << row.at("satellite");
            ++i;
        }
        EXPECT_GT(i, 30u);
    }
}

// The strip's elevation axis ends at a round value above the highest
// satellite, 30 at least: 30 at Reykjavik, whose arc stays under 20
// degrees; 90 at Quito, where it runs overhead.
TEST(SkyChartForms, TheStripsAxisEndsJustAboveTheHighestSatellite) {
    for (const Site& site : SITES) {
        SCOPED_TRACE(site.name);
        TempDirectory dir;
        Drawing d;
        draw(d, dir, site, "strip");
        double highest = 0;
        for (const auto& row : d.csv) highest = std::max(highest, std::stod(row.at("elevation")));
        const std::string top_text = d.svg.select_node("//*[@class='elevation-scale'][last()]").node().text().get();
        const double top = std::stod(top_text);
        EXPECT_EQ(std::fmod(top, 10), 0);
        EXPECT_GE(top, std::min(90.0, highest));
        EXPECT_LE(top, std::max(30.0, highest + 20));
        const std::map<std::string, double> known{{"REYKJAVIK", 30}, {"QUITO", 90}};
        if (known.count(site.name)) {
            EXPECT_EQ(top, known.at(site.name));
        }
    }
}

// Satellites named one by one carry their skew in words, clockwise
// positive as seen from behind the dish, and the chart says so.
TEST(SkyChartForms, ChosenSatellitesShowTheirSkewInWords) {
    TempDirectory dir;
    const auto run = aim({"--site", "51.4778,-0.0015", "--declination", "0", "--sat", "28.2E", "--sat", "30.5W",
                          "--format", "csv", "--svg", "sky.svg"},
                         dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    pugi::xml_document svg;
    ASSERT_TRUE(svg.load_file((dir.path() / "sky.svg").c_str()));
    const std::vector<Drawn> drawn = drawn_satellites(svg);
    const std::vector<std::map<std::string, std::string>> rows = csv_rows(run.out);
    ASSERT_EQ(drawn.size(), rows.size());
    for (const auto& row : rows) {
        const double skew = std::stod(row.at("skew"));
        char words[64];
        std::snprintf(words, sizeof words, ", skew %.1f %s", std::fabs(skew), skew > 0 ? "cw" : "acw");
        // The name, its slot when the name is not the slot itself, then the skew.
        const std::string name = row.at("satellite"), slot = slot_of(row.at("sat_longitude"));
        const std::string expected = (name == slot ? name : name + " " + slot) + words;
        int found = 0;
        for (const Drawn& s : drawn) found += s.words == expected;
        EXPECT_EQ(found, 1) << expected;
    }
    EXPECT_NE(read_file(dir.path() / "sky.svg").find("skew seen from behind the dish"), std::string::npos);
}

}  // namespace
}  // namespace veldaro::aim
