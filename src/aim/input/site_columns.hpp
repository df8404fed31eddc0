// Which columns of a sites file hold the site: found from the header line's
// names (case and blanks ignored, the usual aliases, a unit in parentheses
// or after an underscore), or chosen on the command line by number or by
// header name; and which columns pass through to the output.
#pragma once

#include "aim/input/part.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aim/input/sites_reader.hpp"

namespace veldaro::aim {

enum class SiteField { Name, Latitude, Longitude, Height, Declination };

// A header name read as one of the site's fields. `rank` orders the
// name's aliases (name before site, customer, id) when several are there.
struct FieldName {
    SiteField field = SiteField::Name;
    std::optional<double> metres_per_unit;  // a height's unit, when the name gives one
    int rank = 0;
};

// Nothing for a name that is none of the fields (an unknown word after an
// underscore makes another column: "longitude_source"); a ParseError for a
// field with a unit in parentheses it cannot have ("Height (yd)").
std::optional<FieldName> read_field_name(std::string_view text);

// A column by its number (from 1) or its header name.
struct ColumnRef {
    std::optional<std::size_t> number;
    std::string name;  // as given, when there is no number
};

struct ColumnChoice {
    FieldName field;
    ColumnRef column;
};

// "name=1,lat=4,lon=5,height_ft=6": each key is read as a header name is.
std::vector<ColumnChoice> parse_column_choices(std::string_view text);
// "id,phone" or "1,7".
std::vector<ColumnRef> parse_column_list(std::string_view text);

// Where each field is, counted from 0; `positional` is the headerless
// name,latitude,longitude[,height_m[,declination]].
struct SiteColumns {
    bool positional = true;
    bool satellite_rows = false;  // the header names a satellite column: the rows of a report
    std::optional<std::size_t> name, latitude, longitude, height, declination;
    double height_metres_per_unit = 1;
    std::vector<std::size_t> kept;
    std::vector<std::string> kept_names;
};

// True for a first line that names the latitude and the longitude.
bool names_site_columns(const CsvRecord& record);

// The columns from the header (null: the file has none), the choices made
// and the columns to keep. A ParseError when a choice or a kept column
// names no column, two columns hold one field, or no column holds the
// latitude or the longitude.
SiteColumns site_columns(const CsvRecord* header, const std::vector<ColumnChoice>& choices,
                         const std::vector<ColumnRef>& keep);

}  // namespace veldaro::aim
