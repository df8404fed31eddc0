// The table's columns as values: a heading of two lines (what, then its
// unit or its kind), an alignment, and the cell of each satellite. A group of
// optional columns is one function adding its columns; the table works out
// each column's width from its heading and cells, and sets the columns in
// blocks of 80 columns (text_table), each beginning with the satellite's name.
#pragma once

#include "aim/output/part.hpp"

#include <functional>
#include <string>
#include <vector>

#include "aim/output/text_table.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

struct TableColumn {
    std::string heading;  // "Elev"
    std::string unit;     // "deg"; the heading's second line, may be empty
    Align align = Align::Right;
    std::function<std::string(const SatelliteResult&)> cell;
};

using TableColumns = std::vector<TableColumn>;

// The heading's two lines and a line per satellite, in one block when
// `one_block` (--wide), else in blocks of 80 columns.
void append_columns(std::string& out, const TableColumns& columns, const std::vector<SatelliteResult>& satellites,
                    bool one_block);

}  // namespace veldaro::aim
