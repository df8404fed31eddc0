// The numbers of a sites file as a spreadsheet writes them in its locale:
// the decimal mark a row uses (a comma in a German or French export, a
// point in an English one), the other mark as a thousands separator, and
// the signs a keyboard or a font puts in place of ASCII ones.
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

enum class DecimalMark { Point, Comma, Unknown };

// What a row's numbers say of its decimal mark. A coordinate is below
// 1000, so a mark in it is its decimal mark, and it decides; a height's
// marks before groups of three digits ("2.962", "1,600") may be either and
// say nothing. With none said, a comma file's numbers have points (an
// unquoted comma would have split the field) and another's are Unknown.
class RowMarks {
public:
    explicit RowMarks(char delimiter) : delimiter_(delimiter) {}
    void coordinate(std::string_view field);
    void number(std::string_view field);
    // Coordinates first; of them, or of the other numbers, a comma before a point.
    DecimalMark mark() const;

private:
    char delimiter_;
    bool coordinate_comma_ = false, coordinate_point_ = false;
    bool number_comma_ = false, number_point_ = false;
};

// The field as the program reads a number: '.' as the decimal point, the
// thousands separator gone where `grouping` allows one, U+2212 as '-' and
// U+00BA as the degree sign. `unit` names the value in a refusal ("m").
// A ParseError without the field's name for "nan", "inf", a thousands
// separator where none may be, or a mark the row's other numbers do not
// explain.
std::string number_in_mark(std::string_view field, DecimalMark mark, bool grouping, std::string_view unit);

}  // namespace veldaro::aim
