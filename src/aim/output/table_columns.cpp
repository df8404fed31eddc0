#include "aim/output/table_columns.hpp"

#include <algorithm>

#include "aim/input/name_text.hpp"
#include "aim/output/columns.hpp"

namespace veldaro::aim {

namespace {

constexpr std::size_t GAP = 2;

void append_cell(std::string& out, const std::string& text, std::size_t width, Align align, bool last) {
    if (align == Align::Left) {
        if (last) out += text;
        else pad_right(out, text, width);
    } else {
        pad_left(out, text, width);
    }
}

void append_line(std::string& out, const TableColumns& columns, const std::vector<std::size_t>& widths,
                 const std::function<std::string(const TableColumn&)>& text_of) {
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) line.append(GAP, ' ');
        append_cell(line, text_of(columns[i]), widths[i], columns[i].align, i + 1 == columns.size());
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + '\n';
}

}  // namespace

void append_columns(std::string& out, const TableColumns& columns, const std::vector<SatelliteResult>& satellites) {
    std::vector<std::vector<std::string>> cells(satellites.size());
    std::vector<std::size_t> widths;
    for (const TableColumn& c : columns) widths.push_back(std::max(text_width(c.heading), text_width(c.unit)));
    for (std::size_t row = 0; row < satellites.size(); ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            cells[row].push_back(columns[i].cell(satellites[row]));
            widths[i] = std::max(widths[i], text_width(cells[row].back()));
        }
    }
    append_line(out, columns, widths, [](const TableColumn& c) { return c.heading; });
    append_line(out, columns, widths, [](const TableColumn& c) { return c.unit; });
    for (const std::vector<std::string>& row : cells) {
        std::size_t i = 0;
        append_line(out, columns, widths, [&](const TableColumn&) { return row[i++]; });
    }
}

}  // namespace veldaro::aim
