#include "aim/input/sheet_numbers.hpp"

#include <algorithm>

#include "aim/core/errors.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t digits_before(std::string_view text, std::size_t at) {
    std::size_t n = 0;
    while (at > n && is_digit(text[at - n - 1])) ++n;
    return n;
}

std::size_t digits_after(std::string_view text, std::size_t at) {
    std::size_t n = 0;
    while (at + 1 + n < text.size() && is_digit(text[at + 1 + n])) ++n;
    return n;
}

// Every `separator` parts groups of three digits in the whole part, as
// "1.600,0" or "12.345.678" do: one to three digits before the first,
// three between and after, and the decimal mark, if any, after the last.
bool groups_thousands(std::string_view text, char separator, char decimal) {
    const std::size_t first = text.find(separator);
    if (first == std::string_view::npos) return false;
    const std::size_t decimal_at = text.find(decimal);
    for (std::size_t at = first; at != std::string_view::npos; at = text.find(separator, at + 1)) {
        if (decimal_at != std::string_view::npos && at > decimal_at) return false;
        const std::size_t before = digits_before(text, at);
        const bool leading = at == before || text[at - before - 1] != separator;
        if (before == 0 || before > 3 || (!leading && before != 3)) return false;
        if (digits_after(text, at) != 3) return false;
    }
    return true;
}

// The marks of a field that may be a number: whether it has a comma or a
// point that is not a thousands separator.
struct Marks {
    bool comma = false;
    bool point = false;
};

Marks decimal_marks(std::string_view field, bool coordinate) {
    const bool comma = field.find(',') != std::string_view::npos;
    const bool point = field.find('.') != std::string_view::npos;
    if (coordinate) return {comma, point};
    return {comma && !groups_thousands(field, ',', '.'), point && !groups_thousands(field, '.', ',')};
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

bool names_no_number(std::string_view field) {
    std::string_view t = trimmed(field);
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    const std::string word = ascii_upper(t);
    return word == "NAN" || word == "INF" || word == "INFINITY";
}

}  // namespace

void RowMarks::coordinate(std::string_view field) {
    const Marks m = decimal_marks(field, true);
    coordinate_comma_ = coordinate_comma_ || m.comma;
    coordinate_point_ = coordinate_point_ || m.point;
}

void RowMarks::number(std::string_view field) {
    const Marks m = decimal_marks(field, false);
    number_comma_ = number_comma_ || m.comma;
    number_point_ = number_point_ || m.point;
}

DecimalMark RowMarks::mark() const {
    if (coordinate_comma_) return DecimalMark::Comma;
    if (coordinate_point_) return DecimalMark::Point;
    if (number_comma_) return DecimalMark::Comma;
    if (number_point_ || delimiter_ == ',') return DecimalMark::Point;
    return DecimalMark::Unknown;
}

std::string number_in_mark(std::string_view field, DecimalMark mark, bool grouping, std::string_view unit) {
    if (names_no_number(field)) throw ParseError("not a number");
    std::string text = replaced(replaced(std::string(field), "\u2212", "-"), "\u00BA", "\u00B0");
    if (mark == DecimalMark::Unknown) {
        if (text.find('.') == std::string::npos) return text;
        // Only a height's "2.962" leaves the row's mark unknown.
        throw ParseError("'.' may part thousands or decimals, and no coordinate of the row shows which: write " +
                         replaced(text, ".", "") + ", or " + replaced(text, ".", ",") + " for " + text + " " +
                         std::string(unit));
    }
    const char decimal = mark == DecimalMark::Comma ? ',' : '.';
    const char separator = mark == DecimalMark::Comma ? '.' : ',';
    if (text.find(separator) != std::string::npos) {
        if (!grouping || !groups_thousands(text, separator, decimal)) {
            throw ParseError(std::string("'") + separator + "' is no decimal mark in a row whose decimal mark is '" +
                             decimal + "'" + (grouping ? "" : ", nor a thousands separator in a coordinate"));
        }
        text.erase(std::remove(text.begin(), text.end(), separator), text.end());
    }
    if (mark == DecimalMark::Comma) std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace veldaro::aim
