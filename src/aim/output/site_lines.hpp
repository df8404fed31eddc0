// The site's lines that head every table about it: its name (when it has
// one), its position in both forms and its height.
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/input/site_input.hpp"

namespace veldaro::aim {

void append_site_lines(std::string& out, const SiteInput& site);

}  // namespace veldaro::aim
