// The test support for the real tools, each on a tiny hand-written fixture
// whose answer is known by construction: the pages a print style sheet asks
// for, the words written on them, the layers and features of a GeoJSON, a
// GeoJSON text sequence and a KML file.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/browser_pdf.hpp"
#include "support/file_fixtures.hpp"
#include "support/gis_reader.hpp"
#include "support/image_reader.hpp"
#include "support/pdf_reader.hpp"
#include "support/real_tool.hpp"

namespace veldaro::testing {
namespace {

std::string page(const std::string& paper, int sheets) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>fixture</title>\n"
        "<style>@page { size: " +
        paper + "; margin: 15mm; } .sheet + .sheet { break-before: page; }</style></head><body>\n";
    for (int i = 1; i <= sheets; ++i) {
        html += "<div class=\"sheet\"><h1>Sheet " + std::to_string(i) +
                "</h1><p>ASTRA 2F 28.2E 145.5</p></div>\n";
    }
    return html + "</body></html>\n";
}

// A4 is 210 x 297 mm, 595.3 x 841.9 points; Letter 8.5 x 11 in, 612 x 792.
TEST(RealTools, ChromiumPrintsThePagesThePrintStyleSheetAsksFor) {
    struct Case {
        const char* paper;
        int sheets;
        double width_pt, height_pt;
    };
    const Case cases[] = {
        {"A4", 1, 595.3, 841.9}, {"letter", 1, 612, 792}, {"A4", 2, 595.3, 841.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.paper << ", " << c.sheets << " sheets");
        TempDirectory dir;
        write_file(dir.path() / "page.html", page(c.paper, c.sheets));
        print_to_pdf(dir.path() / "page.html", dir.path() / "page.pdf");
        const PdfInfo info = pdf_info(dir.path() / "page.pdf");
        EXPECT_EQ(info.pages, c.sheets);
        EXPECT_NEAR(info.width_pt, c.width_pt, 1);
        EXPECT_NEAR(info.height_pt, c.height_pt, 1);
        const std::string text = pdf_text(dir.path() / "page.pdf");
        EXPECT_NE(text.find("Sheet " + std::to_string(c.sheets)), std::string::npos) << text;
        EXPECT_NE(text.find("ASTRA 2F 28.2E 145.5"), std::string::npos) << text;
    }
}

TEST(RealTools, APictureWithoutACodeHoldsNoneAndIsDrawnAtTheWidthAsked) {
    TempDirectory dir;
    write_file(dir.path() / "plain.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\">"
               "<rect width=\"40\" height=\"20\" fill=\"#fff\"/><circle cx=\"20\" cy=\"10\" "
               "r=\"6\"/></svg>");
    render_png(dir.path() / "plain.svg", dir.path() / "plain.png", 200);
    const std::string png = read_file(dir.path() / "plain.png");
    ASSERT_GT(png.size(), 24U);
    const auto big_endian = [&](std::size_t at) {
        return (unsigned(png[at] & 0xff) << 24U) | (unsigned(png[at + 1] & 0xff) << 16U) |
               (unsigned(png[at + 2] & 0xff) << 8U) | unsigned(png[at + 3] & 0xff);
    };
    EXPECT_EQ(big_endian(16), 200U);  // the header chunk's width and height
    EXPECT_EQ(big_endian(20), 100U);
    EXPECT_TRUE(qr_codes_in(dir.path() / "plain.png").empty());
}

const char* const SITE_GEOJSON = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"name":"GREENWICH"},"geometry":{"type":"Point","coordinates":[-0.0015,51.4778]}},
{"type":"Feature","properties":{"name":"ASTRA 2F","azimuth":145.5},
 "geometry":{"type":"LineString","coordinates":[[-0.0015,51.4778],[0.0001,51.4763]]}}]}
)";

// RFC 8142: each text begins with the record separator, 0x1E.
const char* const SITES_GEOJSONSEQ =
    "\x1e{\"type\":\"Feature\",\"properties\":{\"name\":\"A\"},\"geometry\":{\"type\":\"Point\","
    "\"coordinates\":[10,"
    "20]}}\n"
    "\x1e{\"type\":\"Feature\",\"properties\":{\"name\":\"B\"},\"geometry\":{\"type\":\"Point\","
    "\"coordinates\":[11,"
    "21]}}\n";

const char* const SITE_KML = R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><name>GREENWICH</name>
<Placemark><name>GREENWICH</name><Point><coordinates>-0.0015,51.4778,0</coordinates></Point></Placemark>
<Placemark><name>ASTRA 2F</name><LineString><altitudeMode>relativeToGround</altitudeMode>
<coordinates>-0.0015,51.4778,0 0.0001,51.4763,95</coordinates></LineString></Placemark>
</Document></kml>
)";

TEST(RealTools, OgrinfoGivesTheLayersFeaturesAndGeometriesLongitudeFirst) {
    TempDirectory dir;
    write_file(dir.path() / "site.geojson", SITE_GEOJSON);
    write_file(dir.path() / "sites.geojsons", SITES_GEOJSONSEQ);
    write_file(dir.path() / "site.kml", SITE_KML);

    const GisFile json = read_with_ogr(dir.path() / "site.geojson");
    EXPECT_EQ(json.driver, "GeoJSON");
    ASSERT_EQ(json.layers.size(), 1U);
    EXPECT_EQ(json.layers[0].feature_count, 2);
    ASSERT_EQ(json.layers[0].features.size(), 2U);
    EXPECT_EQ(json.layers[0].features[0].geometry, "POINT (-0.0015 51.4778)");
    EXPECT_EQ(json.layers[0].features[1].geometry, "LINESTRING (-0.0015 51.4778,0.0001 51.4763)");
    EXPECT_EQ(json.layers[0].features[1].fields.at("name"), "ASTRA 2F");
    EXPECT_EQ(json.layers[0].features[1].fields.at("azimuth"), "145.5");

    const GisFile sequence = read_with_ogr(dir.path() / "sites.geojsons");
    EXPECT_EQ(sequence.driver, "GeoJSONSeq");
    ASSERT_EQ(sequence.layers.size(), 1U);
    EXPECT_EQ(sequence.layers[0].geometry, "Point");
    EXPECT_EQ(sequence.layers[0].feature_count, 2);

    const GisFile kml = read_with_ogr(dir.path() / "site.kml");
    ASSERT_EQ(kml.layers.size(), 1U);
    EXPECT_EQ(kml.layers[0].name, "GREENWICH");
    ASSERT_EQ(kml.layers[0].features.size(), 2U);
    EXPECT_EQ(kml.layers[0].features[1].geometry,
              "LINESTRING Z (-0.0015 51.4778 0,0.0001 51.4763 95)");
    EXPECT_EQ(kml.layers[0].features[1].fields.at("altitudeMode"), "relativeToGround");
}

// A file GDAL cannot open, and a tool that is not there, fail the test with
// the reason rather than pass it by.
TEST(RealTools, AMissingToolOrAnUnreadableFileIsAnError) {
    TempDirectory dir;
    write_file(dir.path() / "not.kml", "not a map");
    EXPECT_THROW(read_with_ogr(dir.path() / "not.kml"), std::runtime_error);
    try {
        installed_tool("veldaro-no-such-tool", "veldaro-no-such-package");
        FAIL() << "a missing tool was found";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "veldaro-no-such-tool is not installed (Debian package veldaro-no-such-package)");
    }
}

}  // namespace
}  // namespace veldaro::testing
