// The date the magnetic model is taken for, as people write it: a day
// "2026-07-01" (its start, UTC) or a decimal year "2026.5".
#pragma once

#include "aim/input/part.hpp"

#include <chrono>
#include <optional>
#include <string_view>

namespace veldaro::aim {

// The date as a decimal year, whether the model covers it or not. A
// ParseError for other text and for a day the calendar does not have.
double parse_model_date(std::string_view text);

// The moment the date names, in seconds since 1970 (UTC): a day's start, or
// a decimal year's fraction of its own year's length; a ParseError as above,
// and for a year outside 0 to 9999.
double parse_model_moment(std::string_view text);

// A moment in ISO 8601 with its zone, as seconds since 1970 (UTC):
// "2027-01-03T12:00:00Z", "2027-01-03T13:00+01:00", a fraction of a second
// after the seconds, the offset also as +0100 or +01. A ParseError saying
// what is wrong: another form, a day the calendar does not have, an hour,
// minute or second out of range, no zone.
double parse_iso_moment(std::string_view text);

// A day written "2026-07-01", a ParseError for one the calendar does not
// have; nothing for text of another form (such as a decimal year).
std::optional<std::chrono::year_month_day> parse_day(std::string_view text);

}  // namespace veldaro::aim
