#include "aim/input/model_date.hpp"

#include <charconv>
#include <chrono>
#include <optional>

#include "aim/input/number_text.hpp"
#include "aim/input/parse_error.hpp"
#include "aim/sky/magnetic_model.hpp"

namespace veldaro::aim {

namespace {

constexpr const char* DATE_FORMS = "write a date as 2026-07-01 or a decimal year as 2026.5";

// Digits of a calendar field (a sign is read too, and the calendar refuses it).
bool whole_number(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && stop == text.data() + text.size();
}

}  // namespace

std::optional<std::chrono::year_month_day> read_calendar_day(std::string_view text) {
    if (!(text.size() == 10 && text[4] == '-' && text[7] == '-')) return std::nullopt;
    int y = 0;
    int m = 0;
    int d = 0;
    if (!whole_number(text.substr(0, 4), y) || !whole_number(text.substr(5, 2), m) ||
        !whole_number(text.substr(8, 2), d)) {
        throw ParseError(DATE_FORMS);
    }
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) throw ParseError("there is no such day");
    return ymd;
}

double parse_model_date(std::string_view text) {
    if (const auto day = read_calendar_day(text)) {
        return decimal_year(int(day->year()), static_cast<int>(unsigned(day->month())), static_cast<int>(unsigned(day->day())));
    }
    const std::optional<double> year = read_number(text, NumberForm::Fixed);
    if (!year || !(text[0] >= '0' && text[0] <= '9')) throw ParseError(DATE_FORMS);
    return *year;
}

}  // namespace veldaro::aim
