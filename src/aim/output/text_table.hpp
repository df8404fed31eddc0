// Aligned text columns for a terminal: a heading of two lines (what, then
// its unit or its kind; the second left out in a block where no column has one), a
// line per row, columns two blanks apart. Within 80 columns unless the run
// asks for one wide block: the rows' names (the first column) shortened to
// NAME_COLUMNS with a mark, and columns that do not fit beside the others
// set in a further block below, which repeats the key columns (the name,
// and what else tells a row apart) so that each of its rows is read alone.
#pragma once

#include "aim/output/part.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace veldaro::aim {

enum class Align { Left, Right };

struct TextColumn {
    std::string heading;  // "Elev"
    std::string unit;     // "deg"; may be empty
    Align align = Align::Right;
    std::vector<std::string> cells;  // one a row
};

// The widest a name stands in a table of 80 columns: every name of the
// shipped list, whole.
constexpr std::size_t NAME_COLUMNS = 20;

struct TableFit {
    std::size_t key_columns = 1;  // repeated at the left of every block
    bool one_block = false;       // --wide: every column on one line, names whole
};

// The last column's cells of each block are not padded after.
void append_text_table(std::string& out, std::vector<TextColumn> columns, const TableFit& fit);

}  // namespace veldaro::aim
