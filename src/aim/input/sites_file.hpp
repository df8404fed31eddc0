// A sites file as a spreadsheet exports it: the header line read for its
// columns (or the headerless name,latitude,longitude[,height_m[,declination]]),
// the delimiter found or given, a decimal comma with the semicolon, blank
// rows and empty trailing columns passed over. The program's own csv, fed
// back, has one row per site and satellite: its consecutive rows of one
// site are read as that site once.
#pragma once

#include "aim/input/part.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aim/input/site_columns.hpp"
#include "aim/input/site_input.hpp"
#include "aim/input/sites_reader.hpp"

namespace veldaro::aim {

struct SitesFileSettings {
    std::vector<ColumnChoice> columns;  // --columns
    std::vector<ColumnRef> keep;        // --keep
    std::optional<char> delimiter;      // --delimiter; none: found from the first line
};

class SitesFile {
public:
    // Reads `fd` (not closed here); `label` names it in messages.
    SitesFile(int fd, std::string label, const SitesFileSettings& settings);

    // The next row that holds a site; false at the end. The first call
    // reads the header: a DataError "LABEL:LINE: ..." when its columns do
    // not fit the settings or it cannot be read. A CsvRowError for a later
    // row that cannot be read, passed over.
    bool next(CsvRecord& row);
    // The site of a row from next(); a ParseError when a field is wrong.
    // Safe to call from several threads at once.
    SiteInput site_of(const CsvRecord& row) const;

    const std::string& label() const { return reader_.label(); }
    // The kept columns' names, known after the first call of next().
    const std::vector<std::string>& kept_names() const { return *kept_names_; }

private:
    void read_header(CsvRecord& first, bool& first_is_data);
    bool is_header(const CsvRecord& first) const;
    bool read_row(CsvRecord& row);
    bool repeats_last_site(const CsvRecord& row);

    SitesReader reader_;
    SitesFileSettings settings_;
    bool started_ = false;
    SiteColumns columns_;
    std::shared_ptr<std::vector<std::string>> kept_names_ = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> last_site_;  // the fields of the last site, for a report's rows
};

}  // namespace veldaro::aim
