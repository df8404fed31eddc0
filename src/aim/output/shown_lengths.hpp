// Heights and distances at the site in the unit the run shows them in: a
// report holds metres; feet are the international foot, 0.3048 m exactly.
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/input/length_text.hpp"
#include "aim/report/presentation.hpp"

namespace veldaro::aim {

double shown_length(double metres, LengthUnit unit);
// "m" or "ft", as a column's name ends (height_m, height_ft) and a cell reads.
std::string length_unit_name(LengthUnit unit);

}  // namespace veldaro::aim
