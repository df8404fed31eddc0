// The site's geo: URI and its QR code: the SVG read back by pugixml, drawn
// to PNG by rsvg-convert and decoded by zbarimg, as a phone reads it.
#include "aim/output/qr_code.hpp"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/file_fixtures.hpp"
#include "support/image_reader.hpp"

namespace veldaro::aim {
namespace {

using veldaro::testing::qr_codes_in;
using veldaro::testing::render_png;
using veldaro::testing::TempDirectory;
using veldaro::testing::write_file;

// RFC 5870's "geo:" URI: latitude then longitude, decimal degrees with '.',
// a comma between them and no blank; longitudes 180 and -180 are the same
// place, and at a pole the longitude is 0.
TEST(GeoUri, IsLatitudeCommaLongitudeWithSixDecimals) {
    struct Case {
        double latitude, longitude;
        const char* uri;
    };
    const Case cases[] = {
        {51.4778, -0.0015, "geo:51.477800,-0.001500"},      // Greenwich, west of the meridian
        {-33.8568, 151.2153, "geo:-33.856800,151.215300"},  // Sydney
        {-0.22985, -78.52495, "geo:-0.229850,-78.524950"},  // Quito
        {64.1466, 338.0578, "geo:64.146600,-21.942200"},    // Reykjavik, given east of Greenwich
        {10, 180, "geo:10.000000,180.000000"},
        {10, -180, "geo:10.000000,180.000000"},
        {10, -540, "geo:10.000000,180.000000"},
        {90, 45, "geo:90.000000,0.000000"},
        {-90, -120, "geo:-90.000000,0.000000"},
        {-1e-9, -1e-9, "geo:0.000000,0.000000"},  // no "-0"
    };
    for (const Case& c : cases)
        EXPECT_EQ(geo_uri(c.latitude, c.longitude), c.uri) << c.latitude << "," << c.longitude;
}

TEST(GeoUri, RefusesAPlaceOffTheEarth) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, double> cases[] = {
        {90.5, 0}, {-91, 0}, {nan, 0}, {0, nan}, {0, std::numeric_limits<double>::infinity()}};
    for (const auto& [latitude, longitude] : cases) {
        EXPECT_THROW(geo_uri(latitude, longitude), std::invalid_argument)
            << latitude << "," << longitude;
    }
}

// One dark run of the path: "M x y h n v1 h-n z".
struct DarkRun {
    int x = 0, y = 0, length = 0;
};

std::vector<DarkRun> runs_of(const std::string& d) {
    std::vector<DarkRun> runs;
    std::istringstream in(d);
    char m = 0, h = 0, v = 0, back = 0, z = 0;
    DarkRun run;
    int up = 0, back_length = 0;
    while (in >> m >> run.x >> run.y >> h >> run.length >> v >> up >> back >> back_length >> z) {
        EXPECT_EQ(std::string({m, h, v, back, z}), "Mhvhz") << d;
        EXPECT_EQ(up, 1);
        EXPECT_EQ(back_length, -run.length);
        runs.push_back(run);
    }
    EXPECT_TRUE(in.eof()) << "unread path: " << d;
    return runs;
}

struct Drawn {
    pugi::xml_document svg;
    std::string text;
};

void parse(Drawn& drawn, const std::string& text) {
    drawn.text = text;
    const pugi::xml_parse_result parsed = drawn.svg.load_string(text.c_str());
    ASSERT_TRUE(parsed) << parsed.description() << "\n" << text;
}

// A QR code of version V is 17 + 4 V modules wide (ISO/IEC 18004), here
// inside 4 modules of white on every side, in one path of dark runs.
TEST(QrCodeSvg, IsOneCrispPathOfModulesInsideAQuietZone) {
    Drawn drawn;
    parse(drawn, qr_code_svg(geo_uri(51.4778, -0.0015), 30));
    const pugi::xml_node svg = drawn.svg.document_element();
    EXPECT_STREQ(svg.name(), "svg");
    EXPECT_STREQ(svg.attribute("xmlns").value(), "http://www.w3.org/2000/svg");
    EXPECT_STREQ(svg.attribute("width").value(), "30.00mm");
    EXPECT_STREQ(svg.attribute("height").value(), "30.00mm");
    EXPECT_STREQ(svg.attribute("shape-rendering").value(), "crispEdges");
    int x0 = -1, y0 = -1, side = 0, side_y = 0;
    std::istringstream(svg.attribute("viewBox").value()) >> x0 >> y0 >> side >> side_y;
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(side, side_y);
    const int modules = side - 8;
    EXPECT_GE(modules, 21);
    EXPECT_EQ((modules - 17) % 4, 0) << modules;

    EXPECT_EQ(drawn.svg.select_nodes("//*[local-name()='path']").size(), 1U);
    EXPECT_EQ(std::distance(svg.begin(), svg.end()), 2);  // the white ground and the path
    EXPECT_STREQ(svg.child("rect").attribute("fill").value(), "#ffffff");
    EXPECT_EQ(svg.child("rect").attribute("width").as_int(), side);
    const std::vector<DarkRun> runs = runs_of(svg.child("path").attribute("d").value());
    ASSERT_FALSE(runs.empty());
    int left = side, right = 0, top = side, bottom = 0;
    for (const DarkRun& run : runs) {
        EXPECT_GT(run.length, 0);
        left = std::min(left, run.x);
        right = std::max(right, run.x + run.length);
        top = std::min(top, run.y);
        bottom = std::max(bottom, run.y + 1);
    }
    // The finder patterns fill the symbol's corners: dark from module 4 to
    // side - 4 exactly, both ways.
    EXPECT_EQ(left, 4);
    EXPECT_EQ(top, 4);
    EXPECT_EQ(right, side - 4);
    EXPECT_EQ(bottom, side - 4);
    for (const char* external : {"href", "url(", "<script", "<image", "<style"}) {
        EXPECT_EQ(drawn.text.find(external), std::string::npos) << external;
    }
}

// What a phone's camera reads back is the text exactly, for short URIs and
// for one long enough to need a larger version.
TEST(QrCodeSvg, DecodesToExactlyTheText) {
    const std::string texts[] = {
        geo_uri(51.4778, -0.0015), geo_uri(-33.8568, 151.2153), geo_uri(90, 0),
        "geo:-0.229850,-78.524950?" + std::string(150, 'q') + "&<\"end\">"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TempDirectory dir;
        Drawn drawn;
        parse(drawn, qr_code_svg(text, 40));
        write_file(dir.path() / "qr.svg", drawn.text);
        render_png(dir.path() / "qr.svg", dir.path() / "qr.png", 400);
        EXPECT_EQ(qr_codes_in(dir.path() / "qr.png"), std::vector<std::string>{text});
    }
}

TEST(QrCodeSvg, RefusesNoTextTooMuchTextAndABadSize) {
    EXPECT_THROW(qr_code_svg("", 30), std::invalid_argument);
    // Level M holds at most 2331 bytes (version 40).
    EXPECT_NO_THROW(qr_code_svg(std::string(2331, 'x'), 30));
    EXPECT_THROW(qr_code_svg(std::string(2332, 'x'), 30), std::invalid_argument);
    for (const double size : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(qr_code_svg("geo:0,0", size), std::invalid_argument) << size;
    }
}

}  // namespace
}  // namespace veldaro::aim
