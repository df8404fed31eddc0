// What the site's page says about itself: the settings it was made with
// (the zone of its times, the skew's view, the dish offset, the polar
// mount, the skyline, the minimum elevation), each line only when it
// applies, and a line saying what each column of the installer's settings
// means and how to use it. HTML fragments, text escaped.
#pragma once

#include "aim/output/part.hpp"

#include <string>

#include "aim/output/site_page.hpp"

namespace veldaro::aim {

// The settings as a list of a heading and its words, one a line.
std::string page_settings_block(const ReportSettings& settings, const SitePointing& pointing, const PageSettings& page);

// One paragraph under the table: the columns' meanings, the sky's words.
std::string page_legend(const ReportSettings& settings, const SitePointing& pointing);

}  // namespace veldaro::aim
