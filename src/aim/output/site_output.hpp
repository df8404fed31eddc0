// One site's pointing in the chosen format, alone or as one of a batch: the
// csv header comes once at the start, json is one document per line in a
// batch, and a batch's tables are separated by an empty line.
#pragma once

#include "aim/output/part.hpp"

#include <optional>
#include <string>
#include <vector>

#include "aim/core/output_forms.hpp"
#include "aim/output/csv_output.hpp"
#include "aim/output/decimal_comma_csv.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

enum class OutputPlace { Alone, InBatch };

void append_site_output(std::string& out, const ReportSettings& settings, const SitePointing& pointing,
                        OutputFormat format, OutputPlace place);

// A batch's writer of one site's output: what every site's rows share is
// made once, when the writer is.
class BatchOutput {
public:
    // Points into `satellites`, which must outlive it, as the settings' obstructions and installer must.
    BatchOutput(OutputFormat format, const std::vector<PreparedSatellite>& satellites, const ReportSettings& settings,
                const std::vector<std::string>& kept_names);
    // What the batch's output begins with: the csv header (after the names
    // of the columns kept from the sites file), or nothing.
    const std::string& start() const { return start_; }
    void append(TextBuffer& out, const SitePointing& pointing) const;

private:
    OutputFormat format_;
    ReportSettings settings_;
    std::string start_;
    std::optional<CsvRun> csv_;
    std::optional<DecimalCommaCsv> decimal_comma_;  // --decimal-comma's form of the csv
};

}  // namespace veldaro::aim
