#include "aim/input/coordinates.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "aim/core/errors.hpp"
#include "aim/core/number_text.hpp"
#include "aim/input/length_text.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

const char* axis_name(Axis axis) { return axis == Axis::Latitude ? "latitude" : "longitude"; }

[[noreturn]] void refuse(Axis axis, const std::string& what) {
    throw ParseError(std::string(axis_name(axis)) + ": " + what);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

struct Scanner {
    std::string_view text;
    std::size_t pos = 0;

    bool at_end() const { return pos >= text.size(); }
    char peek() const { return at_end() ? '\0' : text[pos]; }
    bool starts_number() const {
        return is_digit(peek()) || (peek() == '.' && pos + 1 < text.size() && is_digit(text[pos + 1]));
    }
    void skip_blanks() {
        while (!at_end() && is_blank(text[pos])) ++pos;
    }
    bool take(std::string_view s) {
        if (text.substr(pos, s.size()) != s) return false;
        pos += s.size();
        return true;
    }
    // A degree, minute or second mark: ASCII, the proper primes, or the
    // curly quotes a phone's keyboard puts in their place.
    bool take_mark() {
        return take("\u00B0") || take("\u2032") || take("\u2033") || take("'") || take("\"") ||
               take("\u2019") || take("\u201D");
    }
};

// More characters than any coordinate is written with (30 carry a
// nanometre's precision); a longer number is a mistake, not data.
constexpr std::size_t LONGEST_NUMBER = 30;

// An exponent ("e3", "E-2") after a number's digits; not the letter E of a
// hemisphere, which no digit follows.
bool exponent_follows(const Scanner& s) {
    if (ascii_upper(s.peek()) != 'E') return false;
    std::size_t next = s.pos + 1;
    if (next < s.text.size() && (s.text[next] == '+' || s.text[next] == '-')) ++next;
    return next < s.text.size() && is_digit(s.text[next]);
}

// Digits with at most one point and perhaps an exponent; no sign, no "inf".
double read_unsigned(Scanner& s, Axis axis) {
    if (!s.starts_number()) refuse(axis, "expected a number at '" + std::string(s.text.substr(s.pos)) + "'");
    const std::size_t start = s.pos;
    while (is_digit(s.peek())) ++s.pos;
    if (s.peek() == '.') {
        ++s.pos;
        while (is_digit(s.peek())) ++s.pos;
    }
    const bool exponent = exponent_follows(s);
    if (exponent) {
        s.pos += 2;
        while (is_digit(s.peek())) ++s.pos;
    }
    const std::string_view number = s.text.substr(start, s.pos - start);
    if (number.size() > LONGEST_NUMBER) {
        refuse(axis, "a number of " + std::to_string(number.size()) + " characters is longer than any coordinate");
    }
    const std::optional<double> value = read_number(number);
    if (!value) refuse(axis, "'" + std::string(number) + "' is too large or too small a number");
    return *value;
}

// The parts of one angle: up to three numbers joined by ':', by marks, or by
// blanks. Blank-joined parts count only when a hemisphere letter follows
// them; otherwise they belong to whatever comes next.
struct Parts {
    std::vector<double> values;
    char hemisphere = '\0';
};

// `letter_before`: a handheld GPS's form, the letter in front ("N51.4779",
// "N 51° 28.674"); no letter may follow then, and blank-joined parts count.
bool is_hemisphere(char upper) { return upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W'; }

void check_fits(Axis axis, char letter) {
    const bool fits = (axis == Axis::Latitude) == (letter == 'N' || letter == 'S');
    if (!fits) refuse(axis, std::string("takes ") + (axis == Axis::Latitude ? "N or S" : "E or W") + ", not " + letter);
}

Parts read_parts(Scanner& s, Axis axis, bool letter_before) {
    Parts p;
    p.values.push_back(read_unsigned(s, axis));
    std::size_t before_blank_parts = std::string::npos;
    std::size_t values_before_blank = 0;
    for (;;) {
        const bool marked = s.take_mark();
        if (s.take(":")) {
            p.values.push_back(read_unsigned(s, axis));
            continue;
        }
        const std::size_t after_marks = s.pos;
        s.skip_blanks();
        if (s.starts_number() && p.values.size() < 3 && (marked || s.pos > after_marks)) {
            if (!marked && before_blank_parts == std::string::npos) {
                before_blank_parts = after_marks;
                values_before_blank = p.values.size();
            }
            p.values.push_back(read_unsigned(s, axis));
            continue;
        }
        s.pos = after_marks;
        break;
    }
    const std::size_t after_parts = s.pos;
    if (letter_before) return p;
    s.skip_blanks();
    const char c = ascii_upper(s.peek());
    if (is_hemisphere(c)) {
        check_fits(axis, c);
        p.hemisphere = c;
        ++s.pos;
    } else if (before_blank_parts != std::string::npos) {
        s.pos = before_blank_parts;
        p.values.resize(values_before_blank);
    } else {
        s.pos = after_parts;
    }
    return p;
}

void check_parts(const Parts& p, Axis axis) {
    const char* letters = axis == Axis::Latitude ? "N or S" : "E or W";
    if (p.values.size() > 3) refuse(axis, "at most degrees, minutes and seconds");
    if (p.values.size() > 1 && p.hemisphere == '\0') {
        refuse(axis, std::string("minutes are given, so a hemisphere letter (") + letters +
                         ") must follow");
    }
    if (p.values.size() > 1 && std::floor(p.values[0]) != p.values[0]) {
        refuse(axis, "degrees must be whole when minutes follow");
    }
    if (p.values.size() > 2 && std::floor(p.values[1]) != p.values[1]) {
        refuse(axis, "minutes must be whole when seconds follow");
    }
    if (p.values.size() > 1 && p.values[1] >= 60) refuse(axis, "minutes must be below 60");
    if (p.values.size() > 2 && p.values[2] >= 60) refuse(axis, "seconds must be below 60");
}

// Four decimals, or every digit when four would not show the size beyond
// the limit (90.0000001 is not "90.0000").
std::string beyond_text(double size, double limit) {
    const std::string four = format_fixed(size, 4);
    return read_number(four).value_or(limit) > limit ? four : format_shortest(size);
}

double limit_of(Axis axis) { return axis == Axis::Latitude ? 90 : 180; }

void check_range(const Angle& a, Axis axis) {
    const double size = std::fabs(a.degrees);
    if (size > limit_of(axis)) refuse(axis, beyond_text(size, limit_of(axis)) + " degrees is beyond " + format_fixed(limit_of(axis), 0));
}

// The angle as read, its range not yet checked.
Angle read_angle(Scanner& s, Axis axis) {
    s.skip_blanks();
    const char before = ascii_upper(s.peek());
    const bool letter_before = is_hemisphere(before);
    if (letter_before) {
        check_fits(axis, before);
        ++s.pos;
        s.skip_blanks();
    }
    const bool sign_given = s.peek() == '-' || s.peek() == '+';
    const bool minus = s.peek() == '-';
    if (sign_given) ++s.pos;
    Parts p = read_parts(s, axis, letter_before);
    if (letter_before) p.hemisphere = before;
    // A sign and a letter say the same thing twice, and may disagree.
    if (sign_given && p.hemisphere != '\0') refuse(axis, "give a sign or a hemisphere letter, not both");
    check_parts(p, axis);
    Angle a;
    a.whole = p.values[0];
    a.minutes = p.values.size() > 1 ? p.values[1] : 0;
    a.seconds = p.values.size() > 2 ? p.values[2] : 0;
    a.negative = minus || p.hemisphere == 'S' || p.hemisphere == 'W';
    const double size = a.whole + a.minutes / 60 + a.seconds / 3600;
    a.degrees = a.negative ? -size : size;
    return a;
}

// Digits with a sign allowed in front, nothing else.
bool is_whole(std::string_view text, bool signed_allowed) {
    if (signed_allowed && !text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The two numbers of a position written with decimal commas, "35,0844,-106,6504"
// or "51,4779;-0,0015", as they should have been written; nothing for any
// other text.
std::optional<std::string> with_decimal_points(std::string_view text) {
    std::vector<std::string_view> parts;
    const char separator = text.find(';') != std::string_view::npos ? ';' : ',';
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(trimmed(text.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    std::vector<std::string_view> numbers;  // whole part, fraction, whole part, fraction
    if (separator == ';' && parts.size() == 2) {
        for (const std::string_view part : parts) {
            const std::size_t comma = part.find(',');
            if (comma == std::string_view::npos) return std::nullopt;
            numbers.push_back(part.substr(0, comma));
            numbers.push_back(part.substr(comma + 1));
        }
    } else if (separator == ',' && parts.size() == 4) {
        numbers = parts;
    } else {
        return std::nullopt;
    }
    if (!is_whole(numbers[0], true) || !is_whole(numbers[1], false) || !is_whole(numbers[2], true) ||
        !is_whole(numbers[3], false)) {
        return std::nullopt;
    }
    return std::string(numbers[0]) + "." + std::string(numbers[1]) + "," + std::string(numbers[2]) + "." +
           std::string(numbers[3]);
}

// A latitude beyond 90 whose longitude would do as one: the two are the
// wrong way round more likely than not.
void check_position_range(const SitePosition& p) {
    if (std::fabs(p.latitude.degrees) > 90 && std::fabs(p.longitude.degrees) <= 90) {
        refuse(Axis::Latitude, beyond_text(std::fabs(p.latitude.degrees), 90) +
                                   " degrees is beyond 90; swapped? latitude comes first: write " +
                                   format_shortest(p.longitude.degrees) + "," + format_shortest(p.latitude.degrees));
    }
    check_range(p.latitude, Axis::Latitude);
    check_range(p.longitude, Axis::Longitude);
}

}  // namespace

SitePosition parse_site_position(std::string_view text) {
    if (const std::optional<std::string> meant = with_decimal_points(text)) {
        throw ParseError("site: '" + std::string(text) + "': decimal commas? write " + *meant);
    }
    Scanner s{text};
    SitePosition site;
    site.latitude = read_angle(s, Axis::Latitude);
    s.skip_blanks();
    s.take(",");
    site.longitude = read_angle(s, Axis::Longitude);
    s.skip_blanks();
    if (!s.at_end()) {
        throw ParseError("site: text left over after the longitude: '" + std::string(text.substr(s.pos)) +
                         "'");
    }
    check_position_range(site);
    return site;
}

Angle parse_angle(std::string_view text, Axis axis) {
    Scanner s{text};
    const Angle a = read_angle(s, axis);
    s.skip_blanks();
    if (!s.at_end()) refuse(axis, "text left over: '" + std::string(text.substr(s.pos)) + "'");
    check_range(a, axis);
    return a;
}

double parse_height(std::string_view text) {
    const std::optional<double> value = read_length_m(text);
    if (!value) throw ParseError("height: '" + std::string(text) + "' is not a height; write metres, as 1600 or 1600m, or feet, as 5250ft");
    if (*value < MIN_HEIGHT_M || *value > MAX_HEIGHT_M) {
        throw ParseError("height: " + format_fixed(*value, 1) + " m is outside -500 to 9000 m");
    }
    return *value;
}

std::optional<double> read_declination(std::string_view text) {
    // "1.3W", "1.3 E", "1.29° E": as the program writes a declination.
    std::string_view number = trimmed(text);
    const char letter = number.empty() ? '\0' : ascii_upper(number.back());
    if (letter != 'E' && letter != 'W') return read_number(text, NumberForm::Fixed, -180, 180);
    number.remove_suffix(1);
    number = trimmed(number);
    if (number.ends_with("\u00B0")) number.remove_suffix(std::string_view("\u00B0").size());
    if (number.empty() || !(number.front() >= '0' && number.front() <= '9')) return std::nullopt;
    const std::optional<double> size = read_number(number, NumberForm::Fixed, 0, 180);
    if (!size) return std::nullopt;
    return letter == 'W' ? -*size : *size;
}

}  // namespace veldaro::aim
