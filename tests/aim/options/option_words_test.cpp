// The words of the options that take one of a set, typed into the request
// as the manual names them: each word of --format, --model, --chart,
// --paper, --units and --sort gives the value its paragraph describes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "aim/options/command_line.hpp"

namespace veldaro::aim {
namespace {

Request request_for(std::vector<std::string> words) {
    words.insert(words.begin(), {"veldaro-aim", "--site", "35,-106", "--declination", "0"});
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    auto parsed = parse_command_line(static_cast<int>(argv.size()), argv.data());
    if (auto* finished = std::get_if<Finished>(&parsed)) ADD_FAILURE() << finished->text;
    return std::get<Request>(parsed);
}

TEST(OptionWords, EachWordGivesTheValueItNames) {
    struct Case {
        std::vector<std::string> words;
        std::function<bool(const Request&)> holds;
    };
    const Case cases[] = {
        {{}, [](const Request& r) { return r.format == OutputFormat::Table; }},
        {{"--format", "table"}, [](const Request& r) { return r.format == OutputFormat::Table; }},
        {{"--format", "csv"}, [](const Request& r) { return r.format == OutputFormat::Csv; }},
        {{"--format", "json"}, [](const Request& r) { return r.format == OutputFormat::Json; }},
        {{"--format", "geojson"},
         [](const Request& r) { return r.format == OutputFormat::GeoJson; }},
        {{"--format", "geojsonseq"},
         [](const Request& r) { return r.format == OutputFormat::GeoJsonSeq; }},
        {{"--format", "summary"},
         [](const Request& r) { return r.format == OutputFormat::Summary; }},
        {{"--format", "summary-json"},
         [](const Request& r) { return r.format == OutputFormat::SummaryJson; }},
        {{}, [](const Request& r) { return r.model == EarthModel::Wgs84; }},
        {{"--model", "sphere"}, [](const Request& r) { return r.model == EarthModel::Sphere; }},
        {{"--svg", "sky.svg"},
         [](const Request& r) { return r.handover.chart_form == ChartForm::Strip; }},
        {{"--svg", "sky.svg", "--chart", "polar"},
         [](const Request& r) { return r.handover.chart_form == ChartForm::Polar; }},
        {{"--report", "page.html"}, [](const Request& r) { return r.handover.paper == Paper::A4; }},
        {{"--report", "page.html", "--paper", "letter"},
         [](const Request& r) { return r.handover.paper == Paper::Letter; }},
        {{}, [](const Request& r) { return r.presentation.lengths == LengthUnit::Metre; }},
        {{"--units", "imperial"},
         [](const Request& r) { return r.presentation.lengths == LengthUnit::Foot; }},
        {{}, [](const Request& r) { return r.presentation.sort == SortOrder::List; }},
        {{"--sort", "azimuth"},
         [](const Request& r) { return r.presentation.sort == SortOrder::Azimuth; }},
        {{"--sort", "elevation"},
         [](const Request& r) { return r.presentation.sort == SortOrder::Elevation; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        EXPECT_TRUE(c.holds(request_for(c.words)));
    }
}

}  // namespace
}  // namespace veldaro::aim
