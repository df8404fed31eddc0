// The command line's options for how results are shown: the units of
// heights and distances, the wide table, the order of the satellites, the
// csv's decimal mark.
#pragma once

#include "aim/options/part.hpp"

#include <string>

#include "aim/options/cli_names.hpp"
#include "aim/report/presentation.hpp"

namespace veldaro::aim {

struct PresentationFlags {
    std::string units = "metric";
    bool wide = false;
    std::string sort = "list";
    bool decimal_comma = false;
};

void add_presentation_options(CLI::App& app, PresentationFlags& o);
// CLI11 has checked the words already.
Presentation presentation_of(const PresentationFlags& o);

}  // namespace veldaro::aim
