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

constexpr const char* MOMENT_FORM = "write it as 2027-01-03T12:00:00Z or 2027-01-03T13:00:00+01:00";

// "HH:MM[:SS[.fff]]" as seconds into the day, or none for another form.
std::optional<double> clock_seconds(std::string_view t) {
    int h = 0;
    int m = 0;
    if (t.size() < 5 || t[2] != ':' || !whole_number(t.substr(0, 2), h) || !whole_number(t.substr(3, 2), m)) {
        return std::nullopt;
    }
    if (h > 23 || m > 59) throw ParseError("the hour is 00 to 23 and the minute 00 to 59; " + std::string(MOMENT_FORM));
    double s = 0;
    if (t.size() > 5) {
        const std::string_view sec = t.substr(6);  // after the colon: "SS[.fff]"
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (t[5] != ':' || sec.size() < 2 || !digit(sec[0]) || !digit(sec[1]) ||
            sec.find_first_not_of("0123456789.") != std::string_view::npos) {
            return std::nullopt;
        }
        const std::optional<double> seconds = read_number(sec, NumberForm::Fixed);
        if (!seconds) return std::nullopt;
        if (!(*seconds < 60)) throw ParseError("the second is below 60; " + std::string(MOMENT_FORM));
        s = *seconds;
    }
    return h * 3600.0 + m * 60.0 + s;
}

// "Z", "+01:00", "+0100" or "+01" as seconds east of UTC, or none.
std::optional<int> zone_offset_s(std::string_view z) {
    if (z == "Z" || z == "z") return 0;
    if (z.empty() || (z[0] != '+' && z[0] != '-')) return std::nullopt;
    const int sign = z[0] == '-' ? -1 : 1;
    z.remove_prefix(1);
    int h = 0;
    int m = 0;
    if (z.size() < 2 || !whole_number(z.substr(0, 2), h)) return std::nullopt;
    z.remove_prefix(2);
    if (!z.empty() && z[0] == ':') z.remove_prefix(1);
    if (!z.empty() && (z.size() != 2 || !whole_number(z, m))) return std::nullopt;
    if (h > 23 || m > 59) throw ParseError("the zone's offset is -23:59 to +23:59; " + std::string(MOMENT_FORM));
    return sign * (h * 3600 + m * 60);
}

}  // namespace

double parse_iso_moment(std::string_view text) {
    const std::size_t clock_at = text.find_first_of("Tt ");
    if (clock_at != 10) throw ParseError(MOMENT_FORM);
    const std::optional<std::chrono::year_month_day> day = parse_day(text.substr(0, 10));
    if (!day) throw ParseError(MOMENT_FORM);
    std::string_view rest = text.substr(11);
    const std::size_t zone_at = rest.find_first_of("Zz+-");
    const std::optional<double> clock = clock_seconds(rest.substr(0, zone_at));
    if (!clock) throw ParseError(MOMENT_FORM);
    if (zone_at == std::string_view::npos) {
        throw ParseError("no zone: end it with Z for UTC or with the offset from UTC, as 2027-01-03T13:00:00+01:00");
    }
    const std::optional<int> offset = zone_offset_s(rest.substr(zone_at));
    if (!offset) throw ParseError(MOMENT_FORM);
    return utc_s(std::chrono::sys_days(*day)) + *clock - *offset;
}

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
