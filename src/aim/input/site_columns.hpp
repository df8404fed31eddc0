// Which columns of a sites file hold the site: found from the header line's
// names (in English, German, French, Spanish, Italian or Portuguese, case
// and blanks ignored, with a unit or datum after the word: "Height (m)",
// "Altitude ft", "Höhe ü. NN", "Latitude (WGS84)"), or chosen on the
// command line by number or by header name; and which columns pass
// through to the output.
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
    std::string unit;                       // its word: "ft"
    int rank = 0;
    // A height's word that is none of its units or datums ("in" of
    // "Height (in)"): the column is not read as the height, nor passed over.
    std::string unknown;
};

// Nothing for a name that is none of the fields (an unknown word after a
// coordinate's makes another column: "longitude_source").
std::optional<FieldName> read_field_name(std::string_view text);

// A column by its number (from 1) or its header name.
struct ColumnRef {
    std::optional<std::size_t> number;
    std::string name;  // as given, when there is no number
};

// The column's index, from 0; a ParseError when the header (null: the
// file has none) has no such column.
std::size_t column_index(const ColumnRef& ref, const CsvRecord* header);

struct ColumnChoice {
    FieldName field;
    ColumnRef column;
    std::string given;  // as written, "lat=4", for messages
};

// "name=1,lat=4,lon=5,height_ft=6": each key is read as a header name is.
// A ParseError for a column number 0 or past the most columns a line can
// have, a field chosen twice, or one column chosen for two fields.
std::vector<ColumnChoice> parse_column_choices(std::string_view text);
// "id,phone" or "1,7".
std::vector<ColumnRef> parse_column_list(std::string_view text);

// Where each field is, counted from 0; `positional` is the headerless
// name,latitude,longitude[,height_m[,declination]].
struct SiteColumns {
    bool positional = true;
    std::optional<std::size_t> name, latitude, longitude, height, declination;
    std::optional<std::size_t> id;  // the column that tells a row's customer in messages: an id, else the name
    std::optional<std::size_t> satellite;  // a customer's own satellite, or a report's rows
    double height_metres_per_unit = 1;
    std::string height_unit = "m";
    std::vector<std::size_t> kept;
    std::vector<std::string> kept_names;
};

// True for a first line that names the latitude and the longitude.
bool names_site_columns(const CsvRecord& record);

// The columns from the header (null: the file has none), the choices made
// and the columns to keep. A ParseError when a choice or a kept column
// names no column, two columns hold one field, no column holds the
// latitude or the longitude, or a heading names a height in a unit it
// cannot be read in and no other column holds the height.
SiteColumns site_columns(const CsvRecord* header, const std::vector<ColumnChoice>& choices,
                         const std::vector<ColumnRef>& keep);

}  // namespace veldaro::aim
