// A sites file's numbers in the decimal mark of the row they are in. The
// expected texts are the numbers written out by hand: in a German export
// "1.600,0" is one thousand six hundred.
#include <gtest/gtest.h>

#include <string>

#include "aim/core/errors.hpp"
#include "aim/input/sheet_numbers.hpp"
#include "support/expect_error.hpp"

namespace veldaro::aim {
namespace {

using veldaro::testing::message_thrown;

TEST(SheetNumbers, ARowsCoordinatesDecideItsMarkBeforeItsHeights) {
    struct Case {
        char delimiter;
        const char *latitude, *longitude, *height;
        DecimalMark mark;
    };
    // With only "2.962" the row stays Unknown, as three digits after a lone mark may be thousands
    // or decimals. "2.96" cannot be a thousands group, so its point is decimal; in "1.600,0" the
    // later mark is the decimal one. A comma delimiter makes the point decimal, unless a quoted
    // field such as "52,5" shows a comma.
    const Case cases[] = {
        {';', "52,5", "13,4", "2.962", DecimalMark::Comma},  {';', "52.5", "13.4", "2,962", DecimalMark::Point},
        {';', "52", "13", "2.962", DecimalMark::Unknown},    {';', "52", "13", "1.600,0", DecimalMark::Comma},
        {';', "52", "13", "2.96", DecimalMark::Point},       {',', "52", "13", "2.962", DecimalMark::Point},
        {'\t', "52,5", "13.4", "", DecimalMark::Comma},      {',', "\"52,5\"", "13", "", DecimalMark::Comma},
        {';', "35:05:30,5N", "106W", "", DecimalMark::Comma}, {';', "52", "13", "", DecimalMark::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " " + c.longitude + " " + c.height);
        // Each row gets its own RowMarks, and both coordinates go in before the height, the order
        // in which they are to decide.
        RowMarks marks(c.delimiter);
        marks.coordinate(c.latitude);
        marks.coordinate(c.longitude);
        marks.number(c.height);
        EXPECT_EQ(marks.mark(), c.mark);
    }
}

TEST(SheetNumbers, ANumberIsWrittenInThePointWithoutItsThousands) {
    struct Case {
        const char* field;
        DecimalMark mark;
        bool grouping;
        const char* read;
    };
    // The same "2.962" is 2962 under a decimal comma and stays 2.962 under a decimal point. The
    // typographic minus U+2212 becomes an ASCII one, and the ordinal sign U+00BA becomes the
    // degree sign U+00B0.
    const Case cases[] = {
        {"2.962", DecimalMark::Comma, true, "2962"},       {"1.600,0", DecimalMark::Comma, true, "1600.0"},
        {"12.345.678", DecimalMark::Comma, true, "12345678"}, {"52,5", DecimalMark::Comma, false, "52.5"},
        {"1,600.5", DecimalMark::Point, true, "1600.5"},   {"2.962", DecimalMark::Point, true, "2.962"},
        {"\u2212106.5", DecimalMark::Point, false, "-106.5"}, {"35\u00BA05'N", DecimalMark::Point, false, "35\u00B005'N"},
        {"1600 m", DecimalMark::Unknown, true, "1600 m"},   {"-0,5", DecimalMark::Comma, false, "-0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(number_in_mark(c.field, c.mark, c.grouping, "m"), c.read);
    }
}

TEST(SheetNumbers, WhatNoMarkExplainsIsRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {"nan", "not a number"},
        {" -Inf ", "not a number"},
        {"13.405", "'.' is no decimal mark in a row whose decimal mark is ',', nor a thousands separator in a coordinate"},
        {"1.60", "'.' is no decimal mark in a row whose decimal mark is ','"},
        {"1.6000", "'.' is no decimal mark in a row whose decimal mark is ','"},
        {"1234.567", "'.' is no decimal mark in a row whose decimal mark is ','"},
        {"1,000.5", "'.' is no decimal mark in a row whose decimal mark is ','"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // A lambda could not capture a structured binding before C++20, so the text gets a plain
        // reference.
        const std::string& field = text;
        // Only 13.405 is read as a coordinate, without grouping. Its point would part thousands
        // correctly in a height, so its message has to say that a coordinate has none.
        const bool grouping = field != "13.405";
        EXPECT_EQ(message_thrown<ParseError>([&] { number_in_mark(field, DecimalMark::Comma, grouping, "m"); }),
                  message);
    }
    // The reading could be 2962 m or 2.962 m, a thousandfold apart, so it is refused and not
    // guessed.
    EXPECT_EQ(message_thrown<ParseError>([] { number_in_mark("2.962", DecimalMark::Unknown, true, "m"); }),
              "'.' may part thousands or decimals, and no coordinate of the row shows which: write 2962, or 2,962 "
              "for 2.962 m");
}

}  // namespace
}  // namespace veldaro::aim
