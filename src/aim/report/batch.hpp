// A batch of sites streamed from csv: blocks of sites are read, worked out
// and written by `jobs` threads, in input order as whole records, with a
// bounded window of blocks, so memory stays flat however many sites come. A bad line stops the run after
// everything before it has been written: a DataError "FILE:LINE: ...";
// or, to keep going, it is handed to `skipped` as "FILE:LINE: ..." after
// the output before it, and the run goes on. The engine knows no output
// format: the run hands it the writer.
#pragma once

#include "aim/report/part.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "aim/core/text_buffer.hpp"
#include "aim/input/sites_file.hpp"
#include "aim/report/satellites_at.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

// A site's page, made by a worker and written in input order.
struct BatchPage {
    std::string name;  // what names its file
    long row = 0;      // its row, as a spreadsheet numbers them
    std::string text;
};

struct BatchSetup {
    const SatellitesAt* satellites = nullptr;  // the run's, at the moment every site is worked out for
    ReportSettings settings;
    const class DeclinationModel* model = nullptr;
    // A site's own satellite column: its one satellite instead of the run's.
    SatelliteFinder own_satellite;
    unsigned jobs = 1;
    // Appends one site's pointing as the output shows it (called by the threads at once).
    std::function<void(TextBuffer&, const SitePointing&)> append_pointing;
    // Writes a block's output whole, in input order (called by one thread at a time).
    std::function<void(std::string_view)> write;
    // With these, a page for each site: made by the threads at once, and
    // written in input order, after the block's output, by one thread at a
    // time. A block then holds a few sites, so that memory holds a few pages.
    std::function<void(BatchPage&, const SitePointing&, const CsvRecord&)> make_page;
    std::function<void(const BatchPage&)> write_page;
    // A bad row's place and reason; with it, bad rows are skipped.
    std::function<void(std::string_view)> skipped;
};

// How many rows were skipped.
long run_batch(SitesFile& sites, const BatchSetup& setup);

}  // namespace veldaro::aim
