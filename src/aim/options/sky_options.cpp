#include "aim/options/sky_options.hpp"

#include <CLI/CLI.hpp>

#include <optional>

#include "aim/input/length_text.hpp"
#include "aim/input/number_format.hpp"
#include "aim/options/decimal_option.hpp"

namespace veldaro::aim {

namespace {

// A length above nothing and at most 100 km (beyond that no obstacle is in
// sight over the earth's curve, and the answers leave the sky), in metres
// or with its unit, turned into metres for CLI11 to read; a message in
// words (CLI11's own would print the largest double).
constexpr double LONGEST_OBSTACLE_M = 100000;

const CLI::Validator OBSTACLE_LENGTH(
    [](std::string& text) -> std::string {
        const std::optional<double> value = read_length_m(text);
        if (value && *value > LONGEST_OBSTACLE_M) return "give at most 100000 metres (100 km), not '" + text + "'";
        if (!value || !(*value > 0)) return "give a length above 0, as 20, 20m or 65ft, not '" + text + "'";
        text = format_fixed(*value, 9);
        return "";
    },
    "", "metres");

}  // namespace

void add_sky_options(CLI::App& app, SkyFlags& o, CLI::Option* sites) {
    app.add_option("--svg", o.svg, "Also draw the sky at the site as an SVG picture in FILE, or alone on stdout for -")
        ->type_name("FILE")
        ->excludes(sites);
    auto* horizon = app.add_option("--horizon", o.horizon, "The skyline measured at the site: azimuth,elevation lines")
                        ->type_name("FILE")
                        ->excludes(sites);
    app.add_flag("--horizon-magnetic", o.horizon_magnetic, "The skyline's azimuths are compass readings")
        ->needs(horizon);
    app.add_option("--obstacle", o.obstacle_distance_m, "How tall an obstacle this far off may be (metres, or 65ft)")
        ->transform(OBSTACLE_LENGTH)
        ->type_name("DISTANCE_M");
    app.add_option("--obstacle-height", o.obstacle_height_m, "How far off an obstacle this tall must be (metres, or 16ft)")
        ->transform(OBSTACLE_LENGTH)
        ->type_name("H");
    auto* outage = app.add_option("--sun-outage", o.sun_outage_year,
                                  "List the sun outages of YEAR (1972 to 2100; or from --from to --to) instead")
                       ->expected(0, 1)
                       ->transform(decimal_digits())
                       ->check(CLI::Range(1972, 2100))
                       ->type_name("[YEAR]")
                       ->excludes(sites);
    app.add_option("--dish", o.dish_m, "The dish's diameter for --sun-outage (metres, 0.3 to 20, default 0.6)")
        ->check(CLI::Range(0.3, 20.0))
        ->type_name("M")
        ->needs(outage);
    app.add_option("--frequency", o.frequency_ghz, "The frequency for --sun-outage (GHz, 2 to 40, default 12)")
        ->check(CLI::Range(2.0, 40.0))
        ->type_name("GHZ")
        ->needs(outage);
}

}  // namespace veldaro::aim
