// How a run's results are shown, chosen once for the run and carried by each
// site's report to whichever writer formats it.
#pragma once

#include "aim/report/part.hpp"

namespace veldaro::aim {

enum class LengthUnit { Metre, Foot };
enum class SortOrder { List, Azimuth, Elevation };

struct Presentation {
    LengthUnit lengths = LengthUnit::Metre;  // heights and distances at the site
    bool wide = false;                       // the table's every column
    SortOrder sort = SortOrder::List;
    bool decimal_comma = false;  // the csv with ';' between fields and ',' in numbers
};

}  // namespace veldaro::aim
