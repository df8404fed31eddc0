// A sites file as a spreadsheet exports it: the header line read for its
// columns (or the headerless name,latitude,longitude[,height_m[,declination]]),
// title rows above the header passed over, the delimiter found or given,
// each row's numbers in its decimal mark, blank rows and empty trailing
// columns passed over, and a row of more or fewer fields than the header
// refused, as its fields would be read shifted. A satellite column is each
// customer's own satellite. The program's own csv, known by its whole
// heading, is read back as the sites it was made of: its declination is
// worked out anew, and its consecutive rows of one site (one for each
// satellite, none twice) are that site once.
#pragma once

#include "aim/input/part.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aim/input/sheet_file.hpp"
#include "aim/input/site_columns.hpp"
#include "aim/input/site_input.hpp"
#include "aim/input/sites_reader.hpp"

namespace veldaro::aim {

struct SitesFileSettings {
    std::vector<ColumnChoice> columns;  // --columns
    std::vector<ColumnRef> keep;        // --keep
    std::optional<char> delimiter;      // --delimiter; none: found from the first line
    long skip_rows = 0;                 // --skip-rows: rows above the header, as a spreadsheet numbers them
    TextEncoding encoding = TextEncoding::Found;  // --encoding
    // Told once how a file found not to be UTF-8 is read, for standard error.
    std::function<void(const std::string&)> note;
};

class SitesFile {
public:
    // Reads `fd` (not closed here); `label` names it in messages.
    SitesFile(int fd, std::string label, const SitesFileSettings& settings);
    // Reads a spreadsheet's or a GIS layer's rows as a csv's (the
    // delimiter and the encoding are the sheet's own).
    SitesFile(std::unique_ptr<SheetFile> sheet, const SitesFileSettings& settings);

    // Reads the header, when not yet read: a DataError "LABEL:LINE: ..."
    // when its columns do not fit the settings or it cannot be read.
    void open();
    // The next row that holds a site; false at the end. The first call
    // opens the file. A CsvRowError for a later
    // row that cannot be read or has more or fewer fields than the header,
    // passed over.
    bool next(CsvRecord& row);
    // The site of a row from next(); a ParseError when a field is wrong,
    // quoting it as the file has it. Safe to call from several threads at once.
    SiteInput site_of(const CsvRecord& row) const;
    // "LABEL:LINE: row N (ID): ", where a message about the row begins: its
    // row as a spreadsheet shows it and its id, else its name, when it has one.
    std::string where(const CsvRecord& row) const;

    // A column's index, from 0, once the file is open; a ParseError when it has no such column.
    std::size_t column_of(const ColumnRef& ref) const;

    const std::string& label() const { return reader_ ? reader_->label() : sheet_->label(); }
    // The kept columns' names, known once the file is open.
    const std::vector<std::string>& kept_names() const { return *kept_names_; }

private:
    bool take(CsvRecord& row);
    bool first_rows(CsvRecord& first);
    void skip_title_rows(CsvRecord& first);
    void read_header(CsvRecord& first, bool& first_is_data);
    bool is_header(const CsvRecord& first) const;
    bool read_row(CsvRecord& row);
    void check_fields(const CsvRecord& row, std::size_t read) const;
    bool continues_last_site(const CsvRecord& row);
    std::string column_words(std::size_t index) const;
    std::string place(long line) const;
    // A comma file's: its unquoted decimal commas split numbers in two.
    bool splits_numbers() const { return reader_ && reader_->delimiter() == ','; }
    std::string first_row_words(const CsvRecord& row) const;

    std::optional<SitesReader> reader_;  // a csv's
    std::unique_ptr<SheetFile> sheet_;   // else a sheet's
    SitesFileSettings settings_;
    bool started_ = false;
    SiteColumns columns_;
    std::vector<std::string> headings_;  // the header's, trimmed; none without a header
    bool has_header_ = false;
    long numbered_first_row_ = 0;  // the first row, read as a site by columns chosen by number; 0 for none
    std::size_t fields_ = 0;        // the header's (or the first row's) fields, empty trailing ones too
    std::size_t named_fields_ = 0;  // up to the last that is not empty
    std::deque<CsvRecord> waiting_;  // read to find the header, not yet taken
    std::shared_ptr<std::vector<std::string>> kept_names_ = std::make_shared<std::vector<std::string>>();
    bool report_rows_ = false;                  // the file is the program's own csv
    std::vector<std::string> last_site_;        // the fields of the last site, for a report's rows
    std::vector<std::string> last_satellites_;  // and its satellites so far
};

}  // namespace veldaro::aim
