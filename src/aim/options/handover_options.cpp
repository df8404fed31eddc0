#include "aim/options/handover_options.hpp"

#include <CLI/CLI.hpp>

#include "aim/core/errors.hpp"
#include "aim/core/number_text.hpp"
#include "aim/options/table_option.hpp"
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
    add_table_option(app, "--report", o.site_page_path)->excludes(sites);
    auto* report_dir = add_table_option(app, "--report-dir", o.report_dir)->needs(sites);
    add_table_option(app, "--report-name", o.report_name)->needs(report_dir);
    add_table_option(app, "--paper", o.paper);
    add_table_option(app, "--kml", o.kml)->excludes(sites);
    add_table_option(app, "--sight-length", o.sight_length_m)->check(SIGHT_LENGTH);
    add_table_option(app, "--chart", o.chart_form)->needs(app.get_option("--svg"));
}

HandoverRequest handover_request_of(const HandoverFlags& f, bool batch, OutputFormat format) {
    if (batch && format == OutputFormat::GeoJson) {
        throw UsageError("--format geojson is one site's collection; a file of sites takes --format geojsonseq");
    }
    HandoverRequest r;
    r.site_page_path = f.site_page_path;
    if (f.report_dir) r.page_directory = page_directory_of(f);
    if (f.paper && !f.site_page_path && !f.report_dir) throw UsageError("--paper: is the report's; give --report or --report-dir");
    r.paper = f.paper ? option_word<Paper>("--paper", *f.paper) : Paper::A4;
    r.kml_path = f.kml;
    if (f.sight_length_m && !f.kml && format != OutputFormat::GeoJson &&
        format != OutputFormat::GeoJsonSeq) {
        throw UsageError("--sight-length: draws the lines of --kml or --format geojson or geojsonseq; give one");
    }
    r.sight_length_m = f.sight_length_m.value_or(DEFAULT_SIGHT_LENGTH_M);
    r.chart_form = option_word<ChartForm>("--chart", f.chart_form);
    r.version = VELDARO_AIM_VERSION;
    return r;
}

}  // namespace veldaro::aim
