#include "aim/input/model_date.hpp"

#include <charconv>
#include <cmath>

#include "aim/core/decimal_year.hpp"
#include "aim/core/errors.hpp"
#include "aim/core/number_text.hpp"

namespace veldaro::aim {

namespace {

constexpr const char* DATE_FORMS = "write a date as 2026-07-01 or a decimal year as 2026.5";

// Digits of a calendar field, nothing else: no sign (year -1 is a day the
// calendar has, and no year a person means).
bool whole_number(std::string_view text, int& value) {
    if (text.empty() || !(text.front() >= '0' && text.front() <= '9')) return false;
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && stop == text.data() + text.size();
}

double utc_s(std::chrono::sys_days day) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(day.time_since_epoch()).count());
}

}  // namespace

std::optional<std::chrono::year_month_day> parse_day(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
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
    if (const auto day = parse_day(text)) {
        return decimal_year(static_cast<int>(day->year()), static_cast<int>(static_cast<unsigned>(day->month())),
                            static_cast<int>(static_cast<unsigned>(day->day())));
    }
    const std::optional<double> year = read_number(text, NumberForm::Fixed);
    if (!year || !(text[0] >= '0' && text[0] <= '9')) throw ParseError(DATE_FORMS);
    return *year;
}

double parse_model_moment(std::string_view text) {
    using namespace std::chrono;
    if (const auto day = parse_day(text)) return utc_s(sys_days(*day));
    const double decimal = parse_model_date(text);
    if (!(decimal >= 0 && decimal < 10000)) throw ParseError("give a year from 0 to 9999");
    const int whole = static_cast<int>(std::floor(decimal));
    const double start = utc_s(sys_days(year{whole} / January / 1));
    const double next = utc_s(sys_days(year{whole + 1} / January / 1));
    return start + (decimal - whole) * (next - start);
}

}  // namespace veldaro::aim
