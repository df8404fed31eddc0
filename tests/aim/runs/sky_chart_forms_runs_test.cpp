// The sky chart in both forms at the sites where it is hardest to read (the
// arc overhead at Quito, Singapore and Nairobi, low along the horizon at
// Reykjavik), with the whole shipped list: read back with pugixml against
// the csv of the same run, rendered by rsvg-convert, and its words measured
// by pdftotext in the fonts a viewer draws them with.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/csv_rows.hpp"
#include "support/file_fixtures.hpp"
#include "support/image_reader.hpp"
#include "support/pdf_reader.hpp"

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
    bool holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct Point {
    double x, y;
};

// One satellite's group as drawn: its mark, its label's ground and words
// (the text element's whole content: the name and slot, or the number the
// key names), and its leader, if any.
struct Drawn {
    double cx = 0, cy = 0;
    bool labelled = false;
    bool numbered = false;
    std::string words;
    Box label{};
    bool has_leader = false;
    Point from{}, to{};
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
        d.labelled = !ground.empty();
        const double x = ground.attribute("x").as_double(), y = ground.attribute("y").as_double();
        d.label = {x, y, x + ground.attribute("width").as_double(), y + ground.attribute("height").as_double()};
        const pugi::xml_node text = g.node().child("text");
        d.words = all_text(text);
        d.numbered = std::string(text.attribute("class").value()) == "number";
        const pugi::xml_node leader = g.node().find_child_by_attribute("line", "class", "leader");
        d.has_leader = !leader.empty();
        d.from = {leader.attribute("x1").as_double(), leader.attribute("y1").as_double()};
        d.to = {leader.attribute("x2").as_double(), leader.attribute("y2").as_double()};
        found.push_back(d);
    }
    return found;
}

// The key's entries: the number at a mark, and the words it stands for.
std::map<std::string, std::string> key_of(const pugi::xml_document& svg) {
    std::map<std::string, std::string> key;
    for (const pugi::xpath_node e : svg.select_nodes("//*[@class='key-entry']")) {
        const std::string number = e.node().find_child_by_attribute("text", "class", "key-number").text().get();
        EXPECT_EQ(key.count(number), 0u) << number << " twice in the key";
        key[number] = e.node().find_child_by_attribute("text", "class", "key-words").text().get();
    }
    return key;
}

// The slot as a label writes it, from the csv's degrees east: "28.2E", "0.8W".
std::string slot_of(const std::string& sat_longitude) {
    const double east = std::stod(sat_longitude);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%s", std::fabs(east), east < 0 ? "W" : "E");
    return text;
}

// The sites of the crowded skies, the whole shipped list above them: the
// arc overhead at Quito (at its height), Singapore and Nairobi; low along
// the horizon at Reykjavik, where the rim's numbers stand by the labels.
struct Site {
    const char* name;
    const char* position;
    const char* height_m;
};
const Site SITES[] = {{"QUITO", "-0.1807,-78.4678", "2850"},
                      {"SINGAPORE", "1.3521,103.8198", "0"},
                      {"NAIROBI", "-1.2921,36.8219", "0"},
                      {"REYKJAVIK", "64.1466,-21.9426", "0"}};
const char* const FORMS[] = {"strip", "polar"};

struct Drawing {
    pugi::xml_document svg;
    std::vector<std::map<std::string, std::string>> csv;
    std::string text;
};

void draw(Drawing& d, const TempDirectory& dir, const Site& site, const char* form) {
    const auto run = aim({"--site", site.position, "--height", site.height_m, "--name", site.name, "--declination",
                          "0", "--date", "2026-06-21", "--list", SHIPPED_LIST, "--format", "csv", "--chart", form,
                          "--svg", "sky.svg"},
                         dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    d.csv = csv_rows(run.out);
    d.text = read_file(dir.path() / "sky.svg");
    ASSERT_TRUE(d.svg.load_string(d.text.c_str()));
}

// Every site's chart in both forms, drawn afresh, handed to `check` with its
// folder, the drawing and its satellites as drawn.
template <typename Check>
void for_each_chart(Check check) {
    for (const Site& site : SITES) {
        for (const char* form : FORMS) {
            SCOPED_TRACE(std::string(site.name) + " " + form);
            TempDirectory dir;
            Drawing d;
            draw(d, dir, site, form);
            check(dir, d, drawn_satellites(d.svg));
        }
    }
}

// Every satellite above the horizon is drawn, and named once: by its label
// (its name and slot as one text element) or by the key's entry for the
// number at its mark; no label is left off, and no number in the key
// stands at no mark or at two.
TEST(SkyChartForms, EverySatelliteIsLabelledOrInTheKeyExactlyOnce) {
    for_each_chart([](const TempDirectory& dir, const Drawing& d, const std::vector<Drawn>& drawn) {
        std::map<std::string, std::string> key = key_of(d.svg);
        std::map<std::string, int> named;
        for (const Drawn& s : drawn) {
            ASSERT_TRUE(s.labelled) << "a mark at " << s.cx << "," << s.cy << " with neither label nor number";
            if (!s.numbered) {
                ++named[s.words];
                continue;
            }
            ASSERT_EQ(key.count(s.words), 1u) << "number " << s.words << " not in the key";
            ++named[key[s.words]];
            key.erase(s.words);
        }
        EXPECT_TRUE(key.empty()) << key.size() << " of the key's numbers at no mark";
        std::size_t above = 0;
        for (const auto& row : d.csv) {
            if (std::stod(row.at("elevation")) < 0) continue;
            ++above;
            EXPECT_EQ(named[row.at("satellite") + " " + slot_of(row.at("sat_longitude"))], 1) << row.at("satellite");
        }
        EXPECT_EQ(drawn.size(), above);
        EXPECT_EQ(d.text.find("left off"), std::string::npos);
        veldaro::testing::render_png(dir.path() / "sky.svg", dir.path() / "sky.png", 1200);
        EXPECT_EQ(read_file(dir.path() / "sky.png").substr(1, 3), "PNG");
    });
}

// The lines a leader would vanish along: the arc, the grid, the horizon,
// the minimum elevation, as straight pieces (circles in pieces of a degree).
struct Piece {
    Point a, b;
};

std::vector<Piece> lines_of(const pugi::xml_document& svg) {
    std::vector<Piece> pieces;
    for (const pugi::xpath_node p : svg.select_nodes("//*[@class='arc']")) {
        std::istringstream d(p.node().attribute("d").value());
        Point last{};
        for (std::string step; d >> step;) {
            Point here{};
            char comma = 0;
            std::istringstream(step.substr(1)) >> here.x >> comma >> here.y;
            if (step[0] == 'L') pieces.push_back({last, here});
            last = here;
        }
    }
    for (const pugi::xpath_node l : svg.select_nodes("//*[local-name()='line'][ancestor::*[@class='grid'] or "
                                                      "@class='horizon' or @class='min-elevation']")) {
        const pugi::xml_node n = l.node();
        pieces.push_back({{n.attribute("x1").as_double(), n.attribute("y1").as_double()},
                          {n.attribute("x2").as_double(), n.attribute("y2").as_double()}});
    }
    for (const pugi::xpath_node c : svg.select_nodes("//*[local-name()='circle'][ancestor::*[@class='grid'] or "
                                                      "@class='horizon' or @class='min-elevation']")) {
        const pugi::xml_node n = c.node();
        const double cx = n.attribute("cx").as_double(), cy = n.attribute("cy").as_double();
        const double r = n.attribute("r").as_double();
        for (int a = 0; a < 360; ++a) {
            pieces.push_back({{cx + r * std::cos(a * M_PI / 180), cy + r * std::sin(a * M_PI / 180)},
                              {cx + r * std::cos((a + 1) * M_PI / 180), cy + r * std::sin((a + 1) * M_PI / 180)}});
        }
    }
    return pieces;
}

double distance(Point p, const Piece& s) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 == 0 ? 0 : std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

bool crosses(const Piece& s, const Box& b) {
    for (double t = 0; t <= 1; t += 0.002) {
        if (b.holds(s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y))) return true;
    }
    return false;
}

bool cross(const Piece& p, const Piece& q) {
    const auto side = [](Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    return side(p.a, p.b, q.a) * side(p.a, p.b, q.b) < 0 && side(q.a, q.b, p.a) * side(q.a, q.b, p.b) < 0;
}

// The longest stretch of the leader, in px, within 1 px of one of the lines.
double longest_along(const Piece& leader, const std::vector<Piece>& lines) {
    const double length = std::hypot(leader.b.x - leader.a.x, leader.b.y - leader.a.y);
    double longest = 0;
    for (const Piece& l : lines) {
        double run = 0;
        for (double s = 0; s <= length; s += 0.25) {
            const Point p{leader.a.x + s / length * (leader.b.x - leader.a.x), leader.a.y + s / length * (leader.b.y - leader.a.y)};
            run = distance(p, l) <= 1 ? run + 0.25 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// No label's box lies over another's or over another satellite's mark (a
// circle of radius 4). A label without a leader comes within 2 px of its
// mark's 10-px square; a leader runs from its own mark's centre to the
// edge of its own label, shows at least 6 px beyond the mark, crosses no
// other label, leader or mark (beyond the 10 px round its own, where marks
// stand over each other), and runs along no line of the chart for more
// than 10 px, where it could not be seen.
TEST(SkyChartForms, EveryLabelStandsByItsOwnMarkOrOnALeaderThatCanBeSeen) {
    for_each_chart([](const TempDirectory&, const Drawing& d, const std::vector<Drawn>& drawn) {
        const std::vector<Piece> lines = lines_of(d.svg);
        ASSERT_GT(lines.size(), 20u);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& s = drawn[i];
            const Box& b = s.label;
            for (std::size_t j = 0; j < drawn.size(); ++j) {
                if (j == i) continue;
                const Box other_mark{drawn[j].cx - 4, drawn[j].cy - 4, drawn[j].cx + 4, drawn[j].cy + 4};
                EXPECT_FALSE(b.overlaps(other_mark)) << s.words << " over the mark of " << drawn[j].words;
                if (j > i) {
                    EXPECT_FALSE(b.overlaps(drawn[j].label)) << s.words << " over " << drawn[j].words;
                }
            }
            if (!s.has_leader) {
                const double gap = std::max({b.x0 - s.cx, s.cx - b.x1, b.y0 - s.cy, s.cy - b.y1});
                EXPECT_LE(gap, 5 + 2 + 0.11) << s.words;  // and the SVG's rounding to 0.1
                continue;
            }
            EXPECT_NEAR(s.from.x, s.cx, 0.05) << s.words;
            EXPECT_NEAR(s.from.y, s.cy, 0.05) << s.words;
            const bool on_edge = (std::fabs(s.to.x - b.x0) < 0.15 || std::fabs(s.to.x - b.x1) < 0.15 ||
                                  std::fabs(s.to.y - b.y0) < 0.15 || std::fabs(s.to.y - b.y1) < 0.15) &&
                                 s.to.x > b.x0 - 0.15 && s.to.x < b.x1 + 0.15 && s.to.y > b.y0 - 0.15 &&
                                 s.to.y < b.y1 + 0.15;
            EXPECT_TRUE(on_edge) << s.words;
            const Piece leader{s.from, s.to};
            const double length = std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
            EXPECT_GE(length, 4 + 6) << s.words;
            for (std::size_t j = 0; j < drawn.size(); ++j) {
                if (j == i) continue;
                EXPECT_FALSE(crosses(leader, drawn[j].label)) << s.words << "'s leader over " << drawn[j].words;
                if (drawn[j].has_leader) {
                    EXPECT_FALSE(cross(leader, {drawn[j].from, drawn[j].to})) << s.words << " and " << drawn[j].words << " at " << s.from.x << "," << s.from.y << " to " << s.to.x << "," << s.to.y << " and " << drawn[j].from.x << "," << drawn[j].from.y << " to " << drawn[j].to.x << "," << drawn[j].to.y;
                }
                for (double at = 10; at <= length; at += 0.25) {
                    const Point p{s.cx + at / length * (s.to.x - s.cx), s.cy + at / length * (s.to.y - s.cy)};
                    if (std::hypot(p.x - drawn[j].cx, p.y - drawn[j].cy) < 4) {
                        ADD_FAILURE() << s.words << "'s leader over the mark of " << drawn[j].words;
                        break;
                    }
                }
            }
            EXPECT_LE(longest_along(leader, lines), 10) << s.words;
        }
    });
}

// A word as pdftotext measures it in the chart drawn to PDF by rsvg-convert,
// in the SVG's pixels.
struct Word {
    std::string text;
    Box box;
};

std::vector<Word> measured_words(const TempDirectory& dir, double svg_width) {
    veldaro::testing::render_pdf(dir.path() / "sky.svg", dir.path() / "sky.pdf");
    pugi::xml_document boxes;
    EXPECT_TRUE(boxes.load_string(veldaro::testing::pdf_word_boxes(dir.path() / "sky.pdf").c_str()));
    const pugi::xml_node page = boxes.select_node("//*[local-name()='page']").node();
    const double px = svg_width / page.attribute("width").as_double();
    std::vector<Word> words;
    for (const pugi::xpath_node w : boxes.select_nodes("//*[local-name()='word']")) {
        const pugi::xml_node n = w.node();
        words.push_back({n.text().get(),
                         {n.attribute("xMin").as_double() * px, n.attribute("yMin").as_double() * px,
                          n.attribute("xMax").as_double() * px, n.attribute("yMax").as_double() * px}});
    }
    return words;
}

// The chart's text as the fonts draw it: every word standing in a label's
// box is one of that label's words and lies inside it across, and within a
// pixel of it up and down (pdftotext's box spans the font's ascent and
// descent, a little more than the line the chart allows); no other word of
// the chart (the rim's or the axes' numbers, the compass letters, the
// magnetic north's words) touches a label's box by more than that pixel.
TEST(SkyChartForms, NoLabelCoversAnotherOrTheChartsOwnWordsAsTheFontsDrawThem) {
    for_each_chart([](const TempDirectory& dir, const Drawing& d, const std::vector<Drawn>& drawn) {
        const std::vector<Word> words = measured_words(dir, d.svg.document_element().attribute("width").as_double());
        ASSERT_GT(words.size(), drawn.size());
        std::size_t in_labels = 0;
        for (const Word& w : words) {
            const Box shrunk{w.box.x0 + 0.5, w.box.y0 + 1, w.box.x1 - 0.5, w.box.y1 - 1};
            const double mx = (w.box.x0 + w.box.x1) / 2, my = (w.box.y0 + w.box.y1) / 2;
            const Drawn* owner = nullptr;
            for (const Drawn& s : drawn) {
                if (s.label.holds(mx, my)) owner = &s;
            }
            if (owner == nullptr) {
                for (const Drawn& s : drawn) EXPECT_FALSE(s.label.overlaps(shrunk)) << w.text << " under " << s.words;
                continue;
            }
            ++in_labels;
            EXPECT_NE((" " + owner->words + " ").find(" " + w.text + " "), std::string::npos)
                << w.text << " in the box of " << owner->words;
            const Box& b = owner->label;
            EXPECT_TRUE(b.x0 <= shrunk.x0 && shrunk.x1 <= b.x1 && b.y0 <= shrunk.y0 && shrunk.y1 <= b.y1)
                << w.text << " of " << owner->words << " beyond its box";
        }
        EXPECT_GE(in_labels, drawn.size());
    });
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
        std::map<std::string, std::string> key = key_of(d.svg);
        std::size_t i = 0;
        for (const auto& row : d.csv) {
            const double elevation = std::stod(row.at("elevation")), azimuth = std::stod(row.at("azimuth"));
            if (elevation < 0) continue;
            const double from_centre = r * (90 - elevation) / 90;
            const double x = cx + from_centre * std::sin(azimuth * M_PI / 180);
            const double y = cy - from_centre * std::cos(azimuth * M_PI / 180);
            bool found = false;
            for (const Drawn& s : drawn) {
                const std::string words = s.numbered ? key[s.words] : s.words;
                found = found || (std::hypot(s.cx - x, s.cy - y) < 0.2 && words.rfind(row.at("satellite"), 0) == 0);
            }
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
