// A date as a decimal year, the magnetic model's time and the reader of
// --date's: the year plus the fraction of it gone at a day's start.
#pragma once

#include "aim/core/part.hpp"

namespace veldaro::aim {

// The decimal year of a calendar day's start (UTC): exact to a double's
// rounding, for any day of the proleptic Gregorian calendar.
double decimal_year(int year, int month, int day);
// Today's date (UTC) as a decimal year, whether the model covers it or not.
double today_decimal_year();

}  // namespace veldaro::aim
