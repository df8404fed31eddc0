// Rows written through a bare pointer into a TextBuffer: the bytes of
// format_fixed for every number, the rare one it leaves to the correctly
// rounded path included, however often the buffer has to grow on the way.
#include "aim/output/text_out.hpp"

#include <gtest/gtest.h>

#include <string>

#include "aim/core/number_text.hpp"

namespace veldaro::aim {
namespace {

TEST(TextOut, RowsAreFormatFixedsBytesAcrossEveryGrowth) {
    // Values at a half of the last place (0.125, 2.675, 179.995) take the
    // correctly rounded path; 3e9 is beyond the integer digits; -0.004
    // rounds to a zero without its sign.
    const double values[] = {0.125, 2.675, 179.995, 359.994, -89.996, 3e9, -0.004, 12.3456, 40432.25, 0};
    TextBuffer buffer;
    std::string expected;
    for (int row = 0; row < 20000; ++row) {
        TextOut text(buffer);
        char* at = text.start();
        for (const double v : values) {
            // A small room each time: the correctly rounded text must keep it.
            at = text.room(at, 3 * (FIXED_DIGITS_STORE + 1));
            at = text.fixed<2>(at, v);
            *at++ = ',';
            at = text.fixed<1>(at, v);
            *at++ = ',';
            at = text.fixed<3>(at, v + row);
            *at++ = ';';
            expected += format_fixed(v, 2) + ',' + format_fixed(v, 1) + ',' + format_fixed(v + row, 3) + ';';
        }
        at = text.append(at, [&](std::string& s) { s += std::to_string(row); });
        expected += std::to_string(row);
        at = text.room(at, 1);
        *at++ = '\n';
        expected += '\n';
        text.finish(at);
    }
    ASSERT_EQ(buffer.view().size(), expected.size());
    EXPECT_TRUE(buffer.view() == expected);
}

// A row's pieces, copied a fixed 64 bytes at a time up to that length and
// whole beyond: each row holds every piece's text once, in order, and
// nothing of the bytes copied past a piece's end.
TEST(TextOut, RowPiecesOfEveryLengthAreCopiedWhole) {
    TextBuffer buffer;
    std::string expected;
    for (const std::size_t length : {0UL, 1UL, 20UL, 63UL, 64UL, 65UL, 130UL, 1000UL}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + (length + i) % 26);
        const RowPiece first(text);
        const RowPiece second(std::string(length % 7, '*'));
        EXPECT_EQ(first.view(), text);
        TextOut out(buffer);
        char* at = out.room(out.start(), first.size() + second.size() + 2 * PIECE_COPY + 1);
        at = second.put(first.put(at));
        *at++ = '\n';
        out.finish(at);
        expected += text + std::string(length % 7, '*') + '\n';
    }
    EXPECT_EQ(buffer.view(), expected);
}

}  // namespace
}  // namespace veldaro::aim
