#include "aim/output/table_columns.hpp"

namespace veldaro::aim {

void append_columns(std::string& out, const TableColumns& columns, const std::vector<SatelliteResult>& satellites,
                    bool one_block) {
    std::vector<TextColumn> texts;
    texts.reserve(columns.size());
    for (const TableColumn& c : columns) {
        TextColumn& text = texts.emplace_back(TextColumn{c.heading, c.unit, c.align, {}});
        text.cells.reserve(satellites.size());
        for (const SatelliteResult& s : satellites) text.cells.push_back(c.cell(s));
    }
    append_text_table(out, std::move(texts), TableFit{.key_columns = 1, .one_block = one_block});
}

}  // namespace veldaro::aim
