// A file of element sets in whichever form it came: OMM's JSON (its first
// non-blank byte '[' or '{'), OMM's XML ('<'), OMM's CSV (a first line that
// heads a column OBJECT_NAME), else the two- or three-line TLE form. The
// bounds of the other data files hold: LONGEST_DATA_FILE_BYTES a file, and
// LONGEST_LINE_BYTES a TLE or CSV line, a JSON object or an XML <omm>.
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "aim/propagation/element_set.hpp"

namespace veldaro::aim {

enum class ElementForm { Tle, OmmJson, OmmCsv, OmmXml };

ElementForm element_form_of(std::string_view text);

// The sets of a file's text, read in its form; `file_label` names it in a
// DataError "FILE:LINE: ..." as its reader words it.
std::vector<ElementSet> read_element_sets(std::string_view text, const std::string& file_label);

// The sets of the file at `path`, or of standard input for "-".
std::vector<ElementSet> read_element_file(const std::string& path);

}  // namespace veldaro::aim
