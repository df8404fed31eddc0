// The sky chart of whole runs of veldaro-aim, read back with pugixml and
// rendered with rsvg-convert, as a user's viewer would.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using veldaro::aim::testing::aim;
using veldaro::aim::testing::SHIPPED_LIST;
using veldaro::aim::testing::with;
using veldaro::testing::ProgramRun;
using veldaro::testing::read_file;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

// Three satellites in Albuquerque's sky, as pymap3d points at them from
// 1600 m (tests/aim/data/pymap3d_pointing.py: 101 W at azimuth 170.3,
// elevation 48.8; 139 W at 227.8, 36.8; 60 W at 118.5, 26.4), and one under
// its horizon (19.2 E); the list writes degrees west.
const char* const FOUR_SATELLITES = "101,\"SES-1\"\r\n139,\"AMC-11\"\r\n-19.2,\"ASTRA 1P\"\r\n60,\"INTELSAT 34\"\r\n";

// A wall from 215 to 240 degrees, 40 high: 139 W (36.8 at 227.8) is behind it.
const char* const WALL = "# the neighbour's wall\n0,0\n214,0\n215,40\n240,40\n241,0\n";

struct Chart {
    pugi::xml_document svg;
    ProgramRun run;
};

std::vector<std::string> classes_of(const pugi::xml_node& node) {
    std::vector<std::string> classes;
    std::string all = node.attribute("class").value();
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = std::min(all.find(' ', start), all.size());
        if (end > start) classes.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return classes;
}

bool has_class(const pugi::xml_node& node, const std::string& name) {
    const std::vector<std::string> c = classes_of(node);
    return std::find(c.begin(), c.end(), name) != c.end();
}

// Each satellite's group by its label, with the group's kind.
std::map<std::string, pugi::xml_node> satellites_of(const pugi::xml_document& svg) {
    std::map<std::string, pugi::xml_node> found;
    for (const pugi::xpath_node g : svg.select_nodes("//*[local-name()='g'][contains(@class,'satellite')]")) {
        found[g.node().select_node("*[local-name()='text']").node().text().get()] = g.node();
    }
    return found;
}

void draw(Chart& chart, const TempDirectory& dir, std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--svg", (dir.path() / "sky.svg").string()});
    chart.run = aim(arguments, dir.path());
    ASSERT_EQ(chart.run.exit_status, 0) << chart.run.err;
    const pugi::xml_parse_result parsed = chart.svg.load_file((dir.path() / "sky.svg").c_str());
    ASSERT_TRUE(parsed) << parsed.description();
}

std::vector<std::string> albuquerque(const TempDirectory& dir) {
    write_file(dir.path() / "four.lst", FOUR_SATELLITES);
    return {"--site", "35.0833,-106.6167", "--name", "ALBUQUERQUE", "--height", "1600",
            "--date", "2026-07-01", "--list", (dir.path() / "four.lst").string()};
}

// Albuquerque's four satellites with the wall on the skyline.
std::vector<std::string> albuquerque_behind_the_wall(const TempDirectory& dir) {
    write_file(dir.path() / "wall.csv", WALL);
    return with(albuquerque(dir), {"--horizon", (dir.path() / "wall.csv").string()});
}

// The plot spans the whole circle, so a true azimuth A lies A/360 of the
// way across from the left edge (north for a northern site), and an
// elevation E lies E/T of the way up, T the elevation at the top of the
// axis, as its last number says. The horizon line gives the edges and the
// bottom, the last grid line the top.
struct Plot {
    double left, right, bottom, top, top_elevation;
    double x(double azimuth) const { return left + (right - left) * azimuth / 360; }
    double y(double elevation) const { return bottom - (bottom - top) * elevation / top_elevation; }
};

Plot plot_of(const pugi::xml_document& svg) {
    const pugi::xml_node horizon = svg.select_node("//*[@class='horizon']").node();
    const std::string top_label = svg.select_node("//*[@class='elevation-scale'][last()]").node().text().get();
    return {horizon.attribute("x1").as_double(), horizon.attribute("x2").as_double(),
            horizon.attribute("y1").as_double(),
            svg.select_node("//*[@class='grid']/*[last()]").node().attribute("y1").as_double(),
            std::stod(top_label)};
}

TEST(SkyChartRuns, IsAStandaloneSvgWithEveryVisibleSatelliteNamed) {
    TempDirectory dir;
    Chart chart;
    draw(chart, dir, albuquerque(dir));
    const pugi::xml_node svg = chart.svg.document_element();
    EXPECT_STREQ(svg.name(), "svg");
    EXPECT_STREQ(svg.attribute("version").value(), "1.1");
    EXPECT_STREQ(svg.attribute("viewBox").value(), "0 0 1200 700");
    // Nothing from outside: no scripts, images, style sheets or links.
    for (const char* element : {"script", "image", "style", "a", "use", "foreignObject"}) {
        EXPECT_TRUE(chart.svg.select_nodes(("//*[local-name()='" + std::string(element) + "']").c_str()).empty())
            << element;
    }
    EXPECT_EQ(read_file(dir.path() / "sky.svg").find("url("), std::string::npos);
    EXPECT_EQ(read_file(dir.path() / "sky.svg").find("href"), std::string::npos);

    const auto satellites = satellites_of(chart.svg);
    for (const char* name : {"SES-1", "AMC-11", "INTELSAT 34"}) {
        ASSERT_TRUE(satellites.count(name)) << name;
        EXPECT_TRUE(has_class(satellites.at(name), "visible")) << name;
    }
    EXPECT_FALSE(satellites.count("ASTRA 1P"));  // under the horizon: counted, not drawn
    EXPECT_NE(read_file(dir.path() / "sky.svg").find("1 satellite of the list below the horizon"), std::string::npos);
}

TEST(SkyChartRuns, TheTitleNamesTheSiteItsPlaceTheDateAndTheDeclinationsSource) {
    TempDirectory dir;
    Chart chart;
    draw(chart, dir, albuquerque(dir));
    const std::string title = chart.svg.select_node("//*[@class='title']").node().text().get();
    const std::string subtitle = chart.svg.select_node("//*[@class='subtitle']").node().text().get();
    EXPECT_EQ(title, "ALBUQUERQUE  35.0833\u00b0 N, 106.6167\u00b0 W, 1600 m");
    EXPECT_NE(subtitle.find("2026-07-01"), std::string::npos) << subtitle;
    EXPECT_NE(subtitle.find("World Magnetic Model 2025"), std::string::npos) << subtitle;
}

TEST(SkyChartRuns, MagneticNorthStandsAtTheDeclinationAndTheMinimumIsDashed) {
    TempDirectory dir;
    Chart chart;
    draw(chart, dir, with(albuquerque(dir), {"--declination", "-12", "--min-elevation", "15"}));
    const Plot plot = plot_of(chart.svg);
    const pugi::xml_node north = chart.svg.select_node("//*[@class='magnetic-north']").node();
    EXPECT_NEAR(north.child("line").attribute("x1").as_double(), plot.x(348), 0.1);
    EXPECT_NE(std::string(north.child("text").text().get()).find("12\u00b0 W"), std::string::npos);
    const std::string subtitle = chart.svg.select_node("//*[@class='subtitle']").node().text().get();
    EXPECT_NE(subtitle.find("declination 12.00\u00b0 W as given"), std::string::npos) << subtitle;
    const pugi::xml_node minimum = chart.svg.select_node("//*[@class='min-elevation']").node();
    EXPECT_STRNE(minimum.attribute("stroke-dasharray").value(), "");
    EXPECT_NEAR(minimum.attribute("y1").as_double(), plot.y(15), 0.1);
}

// Compass letters under the axis, by their place across it.
std::string letter_in_the_middle(const pugi::xml_document& svg) {
    const double middle = plot_of(svg).x(180);
    for (const pugi::xpath_node t : svg.select_nodes("//*[@class='axis']/*[local-name()='text']")) {
        const std::string words = t.node().text().get();
        if (words.size() == 1 && std::abs(t.node().attribute("x").as_double() - middle) < 0.1) return words;
    }
    return "";
}

TEST(SkyChartRuns, ANorthernSiteLooksSouthAndASouthernOneNorth) {
    TempDirectory dir;
    Chart north, south;
    draw(north, dir, albuquerque(dir));
    EXPECT_EQ(letter_in_the_middle(north.svg), "S");
    draw(south, dir, {"--site", "-33.9,151.2", "--name", "SYDNEY", "--sat", "156E", "--declination", "12.8"});
    EXPECT_EQ(letter_in_the_middle(south.svg), "N");
    const auto satellites = satellites_of(south.svg);
    // The shipped list names the satellite at 156 E.
    ASSERT_TRUE(satellites.count("OPTUS 10"));
    EXPECT_TRUE(has_class(satellites.at("OPTUS 10"), "visible"));
}

TEST(SkyChartRuns, ASatelliteBehindTheSkylineIsDrawnBlocked) {
    TempDirectory dir;
    Chart chart;
    draw(chart, dir, albuquerque_behind_the_wall(dir));
    // The silhouette passes through the wall's top corners, at 215 and 240
    // degrees of the circle across and 40 of the 90 up.
    const Plot plot = plot_of(chart.svg);
    const auto point = [&](double azimuth, double elevation) {
        char text[64];
        std::snprintf(text, sizeof text, " %g,%g ", plot.x(azimuth), plot.y(elevation));
        return std::string(text);
    };
    const std::string outline = chart.svg.select_node("//*[@class='skyline']").node().attribute("points").value();
    EXPECT_NE(outline.find(point(215, 40)), std::string::npos) << outline;
    EXPECT_NE(outline.find(point(240, 40)), std::string::npos) << outline;
    const auto satellites = satellites_of(chart.svg);
    ASSERT_TRUE(satellites.count("AMC-11 (blocked)"));
    const pugi::xml_node blocked = satellites.at("AMC-11 (blocked)");
    EXPECT_TRUE(has_class(blocked, "blocked"));
    EXPECT_FALSE(has_class(blocked, "visible"));
    // A hollow mark crossed out: black enough to print.
    EXPECT_STREQ(blocked.child("circle").attribute("fill").value(), "white");
    int strokes = 0;
    for (const pugi::xml_node l : blocked.children("line")) strokes += std::string(l.attribute("stroke").value()) == "black";
    EXPECT_EQ(strokes, 2);
    for (const char* name : {"SES-1", "INTELSAT 34"}) EXPECT_TRUE(has_class(satellites.at(name), "visible")) << name;
}

void expect_no_label_over_another(const pugi::xml_document& svg) {
    struct Box {
        double x0, y0, x1, y1;
        std::string name;
    };
    std::vector<Box> boxes;
    for (const pugi::xpath_node t : svg.select_nodes("//*[@class='label']")) {
        const std::string name = t.node().text().get();
        const double x = t.node().attribute("x").as_double(), y = t.node().attribute("y").as_double();
        const double half = static_cast<double>(name.size()) * 6.8 / 2;
        boxes.push_back({x - half, y - 9, x + half, y + 2, name});
    }
    ASSERT_GT(boxes.size(), 30u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << a.name << " over " << b.name;
        }
    }
}

// The whole shipped list crowds the arc: from Albuquerque along a curve,
// from the equator in two columns straight up the east and the west. No
// label may lie over another. A label's box is taken generously, 6.8 px a
// character at the 10 px size, from its baseline up 9 px and down 2.
TEST(SkyChartRuns, LabelsOfACrowdedArcDoNotOverlap) {
    for (const char* site : {"35.0833,-106.6167", "0.2,10"}) {
        SCOPED_TRACE(site);
        TempDirectory dir;
        Chart chart;
        draw(chart, dir, {"--site", site, "--declination", "0", "--list", SHIPPED_LIST});
        expect_no_label_over_another(chart.svg);
    }
}

// rsvg-convert (librsvg) draws it: a PNG of the chart's size.
TEST(SkyChartRuns, RendersToAPngWithRsvgConvert) {
    TempDirectory dir;
    Chart chart;
    draw(chart, dir, albuquerque_behind_the_wall(dir));
    const ProgramRun render = veldaro::testing::run_program(
        "/usr/bin/rsvg-convert", {"--format", "png", "--output", "sky.png", "sky.svg"}, dir.path());
    ASSERT_EQ(render.exit_status, 0) << render.err;
    const std::string png = read_file(dir.path() / "sky.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto big_endian = [&](std::size_t at) {
        return (unsigned(png[at] & 0xff) << 24) | (unsigned(png[at + 1] & 0xff) << 16) |
               (unsigned(png[at + 2] & 0xff) << 8) | unsigned(png[at + 3] & 0xff);
    };
    EXPECT_EQ(big_endian(16), 1200u);  // the header chunk's width and height
    EXPECT_EQ(big_endian(20), 700u);
}

TEST(SkyChartRuns, AChartThatCannotBeWrittenIsStatus1WithNothingOnStandardOutput) {
    TempDirectory dir;
    const ProgramRun run = aim(with(albuquerque(dir), {"--svg", (dir.path() / "no-such-dir" / "sky.svg").string()}),
                               dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "veldaro-aim: " + (dir.path() / "no-such-dir" / "sky.svg").string() +
                           ": cannot write: No such file or directory\n");
}

// A chart is of one site's sky; an old chart is replaced whole.
TEST(SkyChartRuns, IsForOneSiteAndReplacesAnOldChartWhole) {
    TempDirectory dir;
    write_file(dir.path() / "sites.csv", "A,35,-106\n");
    const ProgramRun batch = aim({"--sites", "sites.csv", "--svg", "sky.svg"}, dir.path());
    EXPECT_EQ(batch.exit_status, 2);
    EXPECT_EQ(batch.out, "");
    EXPECT_NE(batch.err.find("--svg"), std::string::npos) << batch.err;
    write_file(dir.path() / "sky.svg", "old");
    Chart chart;
    draw(chart, dir, albuquerque(dir));
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename().string().find(".svg."), std::string::npos);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"four.lst", "sites.csv", "sky.svg"}));
}

}  // namespace
}  // namespace veldaro::aim
