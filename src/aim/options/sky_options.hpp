// The command line's options for the sky at the site: the chart, what
// stands in the way, and the sun outages.
#pragma once

#include "aim/options/part.hpp"

#include "aim/options/cli_names.hpp"
#include "aim/options/flags.hpp"

namespace veldaro::aim {

void add_sky_options(CLI::App& app, SkyFlags& o, CLI::Option* sites);

}  // namespace veldaro::aim
