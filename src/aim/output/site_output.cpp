#include "aim/output/site_output.hpp"

#include "aim/output/csv_output.hpp"
#include "aim/output/geojson_output.hpp"
#include "aim/output/json_output.hpp"
#include "aim/output/kept_columns.hpp"
#include "aim/output/summary_output.hpp"
#include "aim/output/table_output.hpp"

namespace veldaro::aim {

void append_site_output(std::string& out, const SiteReport& report, OutputFormat format, OutputPlace place) {
    switch (format) {
    case OutputFormat::Csv:
        if (place == OutputPlace::Alone) {
            out += csv_header(report.obstructions, report.presentation.lengths, report.installer);
        }
        append_csv_records(out, report);
        break;
    case OutputFormat::Json: append_json_document(out, report, place == OutputPlace::Alone ? 2 : -1); break;
    case OutputFormat::GeoJson: append_geojson_collection(out, report); break;
    case OutputFormat::GeoJsonSeq: append_geojson_sequence(out, report); break;
    case OutputFormat::Summary:
        if (place == OutputPlace::Alone) out += summary_csv_header({}, report.presentation.lengths);
        append_summary_csv(out, report);
        break;
    case OutputFormat::SummaryJson: append_summary_json(out, report); break;
    case OutputFormat::Table:
        append_table(out, report);
        if (place == OutputPlace::InBatch) out += '\n';
        break;
    }
}

BatchOutput::BatchOutput(OutputFormat format, const std::vector<PreparedSatellite>& satellites) : format_(format) {
    if (format == OutputFormat::Csv) csv_.emplace(satellites);
}

void BatchOutput::append(TextBuffer& out, const SiteReport& report) const {
    if (csv_) {
        append_csv_records(out, report, &*csv_);
        return;
    }
    std::string text;
    append_site_output(text, report, format_, OutputPlace::InBatch);
    out.append(text);
}

std::string batch_start(OutputFormat format, const ReportSettings& settings, const std::vector<std::string>& kept_names) {
    if (format == OutputFormat::Summary) return summary_csv_header(kept_names, settings.presentation.lengths);
    if (format != OutputFormat::Csv) return {};
    return kept_csv_header(kept_names) +
           csv_header(settings.obstructions, settings.presentation.lengths, settings.installer);
}

}  // namespace veldaro::aim
