// A batch of sites streamed from csv: blocks of sites are worked out by
// `jobs` threads and written in input order as whole records, so memory
// stays flat however many sites come. A bad line stops the run after
// everything before it has been written: a DataError "FILE:LINE: ...".
#pragma once

#include <vector>

#include "aim/command_line.hpp"
#include "aim/site_report.hpp"
#include "aim/sites_reader.hpp"

namespace veldaro::aim {

struct BatchSetup {
    const std::vector<PreparedSatellite>* satellites = nullptr;
    ReportSettings settings;
    const class DeclinationModel* model = nullptr;
    OutputFormat format = OutputFormat::Table;
    unsigned jobs = 1;
    int output_fd = 1;
};

// The site of one record: name,latitude,longitude[,height_m[,declination]].
// A UsageError (without the line) when a field is wrong.
SiteInput site_from_record(const CsvRecord& record);
// True for a first line that names the columns.
bool is_header(const CsvRecord& record);

void run_batch(SitesReader& reader, const BatchSetup& setup);

}  // namespace veldaro::aim
