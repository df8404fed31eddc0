#include "aim/options/handover_options.hpp"

#include <CLI/CLI.hpp>

#include "aim/input/number_text.hpp"
#include "aim/input/parse_error.hpp"
#include "aim/options/usage_error.hpp"
#include "aim/options/version.hpp"

namespace veldaro::aim {

namespace {

constexpr double LONGEST_SIGHT_M = 100000;

// A length in words (CLI11's own message would print the largest double).
const CLI::Validator SIGHT_LENGTH(
    [](std::string& text) -> std::string {
        const std::optional<double> value = read_number(text);
        if (value && *value > 0 && *value <= LONGEST_SIGHT_M) return "";
        return "give metres above 0 up to 100000, not '" + text + "'";
    },
    "", "above zero");

PageDirectoryRequest page_directory_of(const HandoverFlags& f) {
    PageDirectoryRequest r;
    r.path = *f.report_dir;
    if (r.path.empty()) throw UsageError("--report-dir: give a directory, not ''");
    if (!f.report_name) return r;
    try {
        const std::vector<ColumnRef> columns = parse_column_list(*f.report_name);
        if (columns.size() != 1) throw ParseError("one column names the pages, not " + std::to_string(columns.size()));
        r.name_column = columns.front();
    } catch (const ParseError& e) {
        throw UsageError("--report-name '" + *f.report_name + "': " + e.what());
    }
    return r;
}

}  // namespace

void add_handover_options(CLI::App& app, HandoverFlags& o, CLI::Option* sites) {
    app.add_option("--report", o.report, "Also write the site's one-page report as HTML in FILE, or alone on stdout for -")
        ->type_name("FILE")
        ->excludes(sites);
    auto* report_dir =
        app.add_option("--report-dir", o.report_dir, "With --sites, write each site's report in DIR, named by its row")
            ->type_name("DIR")
            ->needs(sites);
    app.add_option("--report-name", o.report_name, "The --sites column whose text names each site's report: id")
        ->type_name("COLUMN")
        ->needs(report_dir);
    app.add_option("--paper", o.paper, "The report's paper: a4 (default) or letter")
        ->check(CLI::IsMember({"a4", "letter"}))
        ->type_name("SIZE");
    app.add_option("--kml", o.kml, "Also write the lines of sight as KML in FILE, or alone on stdout for -")
        ->type_name("FILE")
        ->excludes(sites);
    app.add_option("--sight-length", o.sight_length_m, "The lines of sight's length in metres (default 200)")
        ->check(SIGHT_LENGTH)
        ->type_name("M");
    app.add_option("--chart", o.chart, "The --svg chart's form: strip (default) or polar")
        ->check(CLI::IsMember({"strip", "polar"}))
        ->type_name("FORM")
        ->needs(app.get_option("--svg"));
}

HandoverRequest handover_request_of(const HandoverFlags& f, bool batch, const std::string& format) {
    if (batch && format == "geojson") {
        throw UsageError("--format geojson is one site's collection; a file of sites takes --format geojsonseq");
    }
    HandoverRequest r;
    r.report_path = f.report;
    if (f.report_dir) r.page_directory = page_directory_of(f);
    if (f.paper && !f.report && !f.report_dir) throw UsageError("--paper: is the report's; give --report or --report-dir");
    r.paper = f.paper == "letter" ? Paper::Letter : Paper::A4;
    r.kml_path = f.kml;
    if (f.sight_length_m && !f.kml && !format.starts_with("geojson")) {
        throw UsageError("--sight-length: draws the lines of --kml or --format geojson or geojsonseq; give one");
    }
    r.sight_length_m = f.sight_length_m.value_or(DEFAULT_SIGHT_LENGTH_M);
    r.chart_form = f.chart == "polar" ? ChartForm::Polar : ChartForm::Strip;
    r.version = VELDARO_AIM_VERSION;
    return r;
}

}  // namespace veldaro::aim
