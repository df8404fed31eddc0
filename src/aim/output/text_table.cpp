#include "aim/output/text_table.hpp"

#include <algorithm>
#include <functional>

#include "aim/core/name_text.hpp"
#include "aim/core/word_wrap.hpp"
#include "aim/output/short_names.hpp"

namespace veldaro::aim {

namespace {

constexpr std::size_t GAP = 2;

// Widths are counted in characters of UTF-8. The text, then spaces up to
// `width` columns.
void pad_right(std::string& out, const std::string& text, std::size_t width) {
    out += text;
    for (std::size_t n = text_width(text); n < width; ++n) out += ' ';
}

// Spaces up to `width` columns, then the text.
void pad_left(std::string& out, const std::string& text, std::size_t width) {
    for (std::size_t n = text_width(text); n < width; ++n) out += ' ';
    out += text;
}

void append_cell(std::string& out, const std::string& text, std::size_t width, Align align, bool last) {
    if (align == Align::Left) {
        if (last) out += text;
        else pad_right(out, text, width);
    } else {
        pad_left(out, text, width);
    }
}

struct Block {
    std::vector<std::size_t> columns;  // indices into the table's columns
};

void append_line(std::string& out, const std::vector<TextColumn>& columns, const std::vector<std::size_t>& widths,
                 const Block& block, const std::function<const std::string&(const TextColumn&)>& text_of) {
    std::string line;
    for (std::size_t i = 0; i < block.columns.size(); ++i) {
        const std::size_t c = block.columns[i];
        if (i > 0) line.append(GAP, ' ');
        append_cell(line, text_of(columns[c]), widths[c], columns[c].align, i + 1 == block.columns.size());
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + '\n';
}

// The key columns, then as many of the others, in order, as fit beside
// them; the next block begins with the keys again.
std::vector<Block> blocks_of(const std::vector<std::size_t>& widths, const TableFit& fit) {
    const std::size_t keys = std::min(fit.key_columns, widths.size());
    Block key_block;
    std::size_t key_width = 0;
    for (std::size_t c = 0; c < keys; ++c) {
        key_block.columns.push_back(c);
        key_width += (c > 0 ? GAP : 0) + widths[c];
    }
    std::vector<Block> blocks{key_block};
    std::size_t width = key_width;
    for (std::size_t c = keys; c < widths.size(); ++c) {
        const bool has_own = blocks.back().columns.size() > keys;
        if (!fit.one_block && has_own && width + GAP + widths[c] > TERMINAL_COLUMNS) {
            blocks.push_back(key_block);
            width = key_width;
        }
        blocks.back().columns.push_back(c);
        width += GAP + widths[c];
    }
    return blocks;
}

}  // namespace

void append_text_table(std::string& out, std::vector<TextColumn> columns, const TableFit& fit) {
    if (columns.empty()) return;
    if (!fit.one_block) columns.front().cells = short_names(columns.front().cells, NAME_COLUMNS);
    std::vector<std::size_t> widths;
    for (const TextColumn& c : columns) {
        std::size_t width = std::max(text_width(c.heading), text_width(c.unit));
        for (const std::string& cell : c.cells) width = std::max(width, text_width(cell));
        widths.push_back(width);
    }
    const std::size_t rows = columns.front().cells.size();
    bool first = true;
    for (const Block& block : blocks_of(widths, fit)) {
        if (!first) out += '\n';
        first = false;
        append_line(out, columns, widths, block, [](const TextColumn& c) -> const std::string& { return c.heading; });
        const auto has_unit = [&](std::size_t c) { return !columns[c].unit.empty(); };
        if (std::any_of(block.columns.begin(), block.columns.end(), has_unit)) {
            append_line(out, columns, widths, block, [](const TextColumn& c) -> const std::string& { return c.unit; });
        }
        for (std::size_t row = 0; row < rows; ++row) {
            append_line(out, columns, widths, block,
                        [row](const TextColumn& c) -> const std::string& { return c.cells[row]; });
        }
    }
}

}  // namespace veldaro::aim
