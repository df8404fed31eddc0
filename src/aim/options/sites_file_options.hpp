// The command line's options for reading a sites file as it was exported:
// which columns hold the site, which pass through, the delimiter, the rows
// above the header, the sheet of a spreadsheet, and whether a bad row stops the run.
#pragma once

#include "aim/options/part.hpp"

#include <optional>
#include <string>

#include "aim/options/cli_names.hpp"
#include "aim/input/sites_file.hpp"

namespace veldaro::aim {

struct SitesFileFlags {
    std::optional<std::string> columns, keep, delimiter, encoding, sheet;
    long skip_rows = 0;
    bool keep_going = false;
};

struct SitesFileRequest {
    SitesFileSettings file;
    std::optional<std::string> sheet;  // a spreadsheet's sheet or a GIS file's layer; none: the first
    bool keep_going = false;  // a bad row is reported and skipped
};

void add_sites_file_options(CLI::App& app, SitesFileFlags& o, CLI::Option* sites);
// A UsageError naming the option that is wrong.
SitesFileRequest sites_file_request_of(const SitesFileFlags& flags);

}  // namespace veldaro::aim
