// The --help text: every option in a group under its heading (the site,
// the satellites, the times, the outputs, the installer's settings, the sun
// outages, a file of sites, the program itself), each option's names in a
// left column and its text wrapped beside them, within 80 columns.
#pragma once

#include "aim/options/part.hpp"

#include "aim/options/cli_names.hpp"

namespace veldaro::aim {

// Puts each of the app's options in its group and gives the app the
// formatter of this layout. An option in no group is a fault of the
// program's own (std::logic_error), found by any run.
void lay_out_help(CLI::App& app);

}  // namespace veldaro::aim
