// A site from one record of a sites file:
// name,latitude,longitude[,height_m[,declination]], the last two optional
// and either left empty for its default.
#pragma once

#include "aim/input/part.hpp"

#include "aim/input/site_input.hpp"
#include "aim/input/sites_reader.hpp"

namespace veldaro::aim {

// A ParseError (without the file and line) when a field is wrong.
SiteInput site_from_record(const CsvRecord& record);
// A declination field's degrees, east positive; a ParseError when it is none.
double declination_field(std::string_view text);

}  // namespace veldaro::aim
