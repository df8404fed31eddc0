// The options for the sky at the site: the chart, what stands in the way,
// and the sun outages. The first and last are for one site only.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace veldaro::aim {

struct SkyOptions {
    std::optional<std::string> svg;      // --svg FILE
    std::optional<std::string> horizon;  // --horizon FILE
    bool horizon_magnetic = false;
    std::optional<double> obstacle_distance_m, obstacle_height_m;
    std::optional<int> sun_outage_year;
    double dish_m = 0.6, frequency_ghz = 12;
};

void add_sky_options(CLI::App& app, SkyOptions& o, CLI::Option* sites);

}  // namespace veldaro::aim
