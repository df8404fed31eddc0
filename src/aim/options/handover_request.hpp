// What the installer hands over, as a run is asked for it.
#pragma once

#include "aim/options/part.hpp"

#include <optional>
#include <string>

#include "aim/core/output_forms.hpp"
#include "aim/geometry/line_of_sight.hpp"
#include "aim/input/site_columns.hpp"

namespace veldaro::aim {

// A page for each site of a file of sites, in one directory.
struct PageDirectoryRequest {
    std::string path;                      // created when missing
    std::optional<ColumnRef> name_column;  // the column that names each page; none: its row
};

struct HandoverRequest {
    std::optional<std::string> site_page_path;  // the site page, HTML
    Paper paper = Paper::A4;
    std::optional<PageDirectoryRequest> page_directory;  // the file of sites' pages
    std::optional<std::string> kml_path;  // the lines of sight, KML
    double sight_length_m = DEFAULT_SIGHT_LENGTH_M;  // above 0, at most 100 km
    ChartForm chart_form = ChartForm::Strip;
    std::string version;  // the program's, for the page's title
};

}  // namespace veldaro::aim
