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

// A calendar day, "2030-09-01"; nothing for text of another form, a
// ParseError for a day the calendar does not have.
std::optional<std::chrono::year_month_day> read_calendar_day(std::string_view text);

}  // namespace veldaro::aim
