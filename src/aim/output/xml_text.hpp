// Text inside an XML or HTML document (the SVG chart, KML, the site's
// page): the one place where names and words are made safe for markup.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// The text with & < > " escaped, for an element's content or a quoted
// attribute, its control characters shown as symbols (XML forbids them).
std::string xml_escaped(std::string_view text);

}  // namespace veldaro::aim
