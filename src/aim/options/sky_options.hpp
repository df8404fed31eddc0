// The command line's options for the sky at the site: the chart, what
// stands in the way, and the sun outages.
#pragma once

#include "aim/options/part.hpp"

#include "aim/options/flags.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace veldaro::aim {

void add_sky_options(CLI::App& app, SkyFlags& o, CLI::Option* sites);

}  // namespace veldaro::aim
