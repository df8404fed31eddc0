#include "aim/input/tle_reader.hpp"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "aim/core/errors.hpp"
#include "aim/core/name_text.hpp"
#include "aim/core/number_text.hpp"
#include "aim/input/text.hpp"

namespace veldaro::aim {

namespace {

constexpr std::size_t tle_columns = 69;

struct Line {
    std::string_view text;
    int number;
};

// A field by its name and its columns, counted from 1 as the form does.
struct Field {
    const char* name;
    std::size_t first;
    std::size_t last;
};

std::string_view text_of(std::string_view line, const Field& f) { return line.substr(f.first - 1, f.last - f.first + 1); }

[[noreturn]] void refuse(std::string_view line, const Field& f, const std::string& why) {
    throw ParseError(std::string(f.name) + " (columns " + std::to_string(f.first) + "-" + std::to_string(f.last) +
                     ") '" + std::string(text_of(line, f)) + "' " + why);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view text) {
    for (const char c : text) {
        if (!is_digit(c)) return false;
    }
    return true;
}

// A number in its columns, blanks before it allowed, within [low, high].
double number_of(std::string_view line, const Field& f, double low, double high, const char* range) {
    const std::optional<double> value = read_number(trimmed(text_of(line, f), " "), NumberForm::Fixed);
    if (!value) refuse(line, f, "is not a number");
    if (!(*value >= low && *value <= high)) refuse(line, f, std::string("is out of range: ") + range);
    return *value;
}

// The form's exponent field: a sign or blank, five digits with the
// decimal point before them, the exponent's sign and one digit
// (" 28098-4" is 0.28098e-4).
double implied_decimal(std::string_view line, const Field& f) {
    const std::string_view t = text_of(line, f);
    const bool signed_ok = t[0] == ' ' || t[0] == '+' || t[0] == '-';
    const bool exponent_ok = (t[6] == '+' || t[6] == '-') && is_digit(t[7]);
    if (!signed_ok || !all_digits(t.substr(1, 5)) || !exponent_ok) {
        refuse(line, f, "is not a number in the form's exponent notation (sign, 5 digits, exponent: ' 12345-4')");
    }
    // Read as the one number "12345e-9" it writes, rounded once, as an OMM's
    // 0.12345e-4 is.
    const int exponent = (t[6] == '-' ? -1 : 1) * (t[7] - '0') - 5;
    const double value = std::stod(std::string(t.substr(1, 5)) + "e" + std::to_string(exponent));
    return t[0] == '-' ? -value : value;
}

// Five digits (blanks before them allowed, as old sets write them), or alpha-5: a letter for the
// ten-thousands, I and O left out as they read as 1 and 0.
int catalogue_number_of(std::string_view line) {
    const Field f{"the catalogue number", 3, 7};
    const std::string_view t = text_of(line, f);
    const std::size_t first_digit = t.find_first_not_of(' ');
    if (first_digit != std::string_view::npos && all_digits(t.substr(first_digit))) {
        return std::stoi(std::string(t.substr(first_digit)));
    }
    const char letter = t[0];
    if (letter >= 'A' && letter <= 'Z' && letter != 'I' && letter != 'O' && all_digits(t.substr(1))) {
        const int value = 10 + (letter - 'A') - (letter > 'I' ? 1 : 0) - (letter > 'O' ? 1 : 0);
        return value * 10000 + std::stoi(std::string(t.substr(1)));
    }
    refuse(line, f, "is not a catalogue number (5 digits, or alpha-5: a letter and 4 digits)");
}

// The international designator in OMM's form, its year whole: "58002B"
// is "1958-002B" (launch years 57 to 99 are the 1900s, as the epoch's).
// One not of the form's shape (two digits of the year, three of the
// launch, a piece's letters) is kept as written.
std::string designator_of(std::string_view t) {
    const bool shape = t.size() >= 6 && all_digits(t.substr(0, 5)) &&
                       t.substr(5).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
    if (!shape) return std::string(t);
    const int yy = std::stoi(std::string(t.substr(0, 2)));
    return std::to_string(yy < 57 ? 2000 + yy : 1900 + yy) + "-" + std::string(t.substr(2, 3)) + std::string(t.substr(5));
}

void check_checksum(std::string_view line) {
    int sum = 0;
    for (const char c : line.substr(0, tle_columns - 1)) {
        if (is_digit(c)) sum += c - '0';
        if (c == '-') sum += 1;
    }
    const char given = line[tle_columns - 1];
    const std::string expected(1, static_cast<char>('0' + sum % 10));
    if (given != expected[0]) {
        throw ParseError("the checksum (column 69) '" + std::string(1, given) + "' is not the line's, " + expected +
                         " (its digits, and 1 for each minus sign, modulo 10): the line was changed or cut");
    }
}

// The line's length, its number and its catalogue number's width, before
// any field is read from its columns.
void check_shape(std::string_view line, char number) {
    if (line.empty() || line[0] != number) {
        throw ParseError(std::string("line ") + number + " of an element set should begin with '" + number +
                         " ', not '" + std::string(line.substr(0, 2)) + "'");
    }
    if (line.size() >= 8 && all_digits(line.substr(2, 6))) {
        throw ParseError("the catalogue number '" + std::string(line.substr(2, 6)) +
                         "' has 6 digits: the TLE form holds 5 (or alpha-5, to 339999); such objects come as OMM");
    }
    if (line.size() < tle_columns) {
        throw ParseError("the line is cut: " + std::to_string(line.size()) + " characters where a TLE line has 69");
    }
    if (line.size() > tle_columns) {
        throw ParseError("the line is too long: " + std::to_string(line.size()) +
                         " characters where a TLE line has 69");
    }
    if (line[1] != ' ') throw ParseError("column 2 should be blank, not '" + std::string(1, line[1]) + "'");
    check_checksum(line);
}

// Days from 1950 January 0.0 to January 0.0 of `year`.
double days_1950_to_year(int year) {
    int days = 0;
    for (int y = 1950; y < year; ++y) days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    return days;
}

void read_line_1(std::string_view line, ElementSet& set) {
    set.catalogue_number = catalogue_number_of(line);
    const Field classification{"the classification", 8, 8};
    if (std::string_view("UCS ").find(line[7]) == std::string_view::npos) {
        refuse(line, classification, "is not U, C or S");
    }
    set.designator = designator_of(trimmed(line.substr(9, 8), " "));
    const Field year_field{"the epoch's year", 19, 20};
    if (!all_digits(text_of(line, year_field))) refuse(line, year_field, "is not two digits");
    const int yy = std::stoi(std::string(text_of(line, year_field)));
    const int year = yy < 57 ? 2000 + yy : 1900 + yy;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    const double day = number_of(line, {"the epoch's day of the year", 21, 32}, 1.0, leap ? 366.99999999 : 365.99999999,
                                 leap ? "1 to 366.99999999" : "1 to 365.99999999");
    set.mean.epoch_days_1950 = days_1950_to_year(year) + day;
    number_of(line, {"the first derivative of the mean motion", 34, 43}, -1.0, 1.0, "-1 to 1 revolutions a day squared");
    implied_decimal(line, {"the second derivative of the mean motion", 45, 52});
    set.mean.bstar = implied_decimal(line, {"the drag term BSTAR", 54, 61});
    const Field type{"the ephemeris type", 63, 63};
    if (line[62] != ' ' && !is_digit(line[62])) refuse(line, type, "is not a digit");
    const Field number{"the element set number", 65, 68};
    const std::string_view n = trimmed(text_of(line, number), " ");
    if (!all_digits(n)) refuse(line, number, "is not a number");
}

void read_line_2(std::string_view line, ElementSet& set) {
    constexpr double rad = std::numbers::pi / 180.0;
    if (line[7] != ' ') throw ParseError("column 8 should be blank, not '" + std::string(1, line[7]) + "'");
    MeanElements& m = set.mean;
    m.inclination = number_of(line, {"the inclination", 9, 16}, 0.0, 180.0, "0 to 180 degrees") * rad;
    m.ascending_node = number_of(line, {"the right ascension of the node", 18, 25}, 0.0, 360.0, "0 to 360 degrees") * rad;
    const Field ecc{"the eccentricity", 27, 33};
    if (!all_digits(text_of(line, ecc))) refuse(line, ecc, "is not 7 digits (a leading decimal point implied)");
    m.eccentricity = std::stod(std::string(text_of(line, ecc))) / 1.0e7;
    m.perigee = number_of(line, {"the argument of perigee", 35, 42}, 0.0, 360.0, "0 to 360 degrees") * rad;
    m.mean_anomaly = number_of(line, {"the mean anomaly", 44, 51}, 0.0, 360.0, "0 to 360 degrees") * rad;
    const double revs = number_of(line, {"the mean motion", 53, 63}, 0.0, 20.0, "above 0, to 20 revolutions a day");
    if (revs == 0.0) refuse(line, {"the mean motion", 53, 63}, "is out of range: above 0, to 20 revolutions a day");
    m.mean_motion = revs * 2.0 * std::numbers::pi / 1440.0;
    const Field revolution{"the revolution number", 64, 68};
    if (!all_digits(trimmed(text_of(line, revolution), " "))) refuse(line, revolution, "is not a number");
}

}  // namespace

namespace {

std::vector<Line> lines_of(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // A CR LF end and blanks after the last column are not the line's.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        if (!line.empty()) lines.push_back({line, number});
    }
    return lines;
}

bool is_line_of(std::string_view line, char number) { return line.size() >= 2 && line[0] == number && line[1] == ' '; }

// The name line of the three-line form, "0 " before the name as some
// sources write it.
std::string name_of(std::string_view line) {
    if (line.size() >= 2 && line[0] == '0' && line[1] == ' ') line.remove_prefix(2);
    return name_as_utf8(trimmed(line, " \t"));
}

}  // namespace

std::vector<ElementSet> read_tle_sets(std::string_view text, const std::string& file_label) {
    const std::vector<Line> lines = lines_of(text);
    std::vector<ElementSet> sets;
    const auto at = [&](const Line& line, const auto& read) {
        try {
            read();
        } catch (const ParseError& e) {
            throw DataError(file_label + ":" + std::to_string(line.number) + ": " + e.what());
        }
    };
    std::size_t i = 0;
    while (i < lines.size()) {
        ElementSet set;
        // A line that is neither of a set's two is the name of the next.
        if (!is_line_of(lines[i].text, '1') && !is_line_of(lines[i].text, '2')) {
            set.name = name_of(lines[i].text);
            ++i;
        }
        for (const char number : {'1', '2'}) {
            if (i == lines.size()) {
                const int after = lines.empty() ? 1 : lines.back().number;
                throw DataError(file_label + ":" + std::to_string(after) + ": the file ends where line " + number +
                                " of an element set should follow");
            }
            const Line& line = lines[i++];
            at(line, [&] {
                check_shape(line.text, number);
                if (number == '1') {
                    read_line_1(line.text, set);
                    return;
                }
                const int first = set.catalogue_number;
                if (catalogue_number_of(line.text) != first) {
                    throw ParseError("the catalogue number (columns 3-7) '" + std::string(line.text.substr(2, 5)) +
                                     "' is not line 1's, " + std::to_string(first) + ": the two lines are of different sets");
                }
                read_line_2(line.text, set);
            });
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

}  // namespace veldaro::aim
