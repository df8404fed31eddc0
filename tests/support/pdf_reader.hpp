// A PDF as poppler-utils read it: pdfinfo's page count and page size, and
// pdftotext's text.
#pragma once

#include <filesystem>
#include <string>

namespace veldaro::testing {

struct PdfInfo {
    int pages = 0;
    double width_pt = 0;  // of the first page, in PostScript points (1/72 in)
    double height_pt = 0;
};

PdfInfo pdf_info(const std::filesystem::path& pdf);

// The text of every page in UTF-8, laid out as on the page (-layout), so a
// table's row stays on one line.
std::string pdf_text(const std::filesystem::path& pdf);

// pdftotext's words with their boxes (-bbox): an XHTML document of <page
// width height> elements holding <word xMin yMin xMax yMax> elements, in
// points from the page's top left; each box spans the font's ascent to its
// descent and the word's advance, as the fonts measure them.
std::string pdf_word_boxes(const std::filesystem::path& pdf);

}  // namespace veldaro::testing
