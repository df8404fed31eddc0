#include "aim/options/command_line.hpp"

#include <CLI/CLI.hpp>

#include <string>

#include "aim/options/decimal_option.hpp"
#include "aim/options/flags.hpp"
#include "aim/options/installer_options.hpp"
#include "aim/options/sites_file_options.hpp"
#include "aim/options/handover_options.hpp"
#include "aim/options/help_layout.hpp"
#include "aim/options/sky_options.hpp"
#include "aim/options/time_options.hpp"
#include "aim/options/unknown_option.hpp"
#include "aim/options/usage_error.hpp"
#include "aim/options/version.hpp"

namespace veldaro::aim {

namespace {

void add_options(CLI::App& app, Flags& o) {
    auto* site = app.add_option("--site", o.site, "The site: 35.0833,-106.6167 or 35:05:00N,106:37:00W")
                     ->type_name("POSITION");
    auto* sites = app.add_option("--sites", o.sites,
                                 "A csv of sites, - for stdin: columns named on line 1, or name,latitude,longitude[,height_m[,declination]]")
                      ->type_name("FILE");
    site->excludes(sites);
    app.add_option("--name", o.name, "The site's name")->excludes(sites);
    app.add_option("--height", o.height, "Height above the ellipsoid: metres, or 5250ft (default 0)")->type_name("M")->excludes(sites);
    app.add_option("--list", o.list, "The satellite list (default SATELLIT.LST here, else the shared one)")
        ->type_name("FILE");
    app.add_option("--sat", o.sats,
                   "A satellite of the list by its longitude (101W, 19.2E) or its name (\"astra 2f\"); repeatable")
        ->type_name("LON|NAME");
    app.add_option("--declination", o.declination, "auto (the World Magnetic Model) or degrees, east positive")
        ->type_name("auto|DEG");
    app.add_option("--date", o.date, "The model's date: 2026-07-01 or 2026.5 (default today, UTC)")
        ->type_name("DATE");
    app.add_option("--min-elevation", o.min_elevation, "Lowest usable elevation in degrees (default 10)")
        ->type_name("DEG");
    app.add_flag("--visible", o.visible_only, "Only the satellites above the minimum elevation");
    app.add_option("--format", o.format,
                   "table (default), csv, json, geojson, geojsonseq (a batch), summary or summary-json (a row a site)")
        ->check(CLI::IsMember({"table", "csv", "json", "geojson", "geojsonseq", "summary", "summary-json"}))
        ->type_name("FORMAT");
    app.add_option("--model", o.model, "wgs84 (default) or sphere (the 1994 rules)")
        ->check(CLI::IsMember({"wgs84", "sphere"}))
        ->type_name("MODEL");
    app.add_option("--jobs", o.jobs, "Worker threads for --sites, 1 to 1024 (default: all cores)")
        ->transform(decimal_digits())
        ->check(CLI::Range(1u, 1024u))
        ->type_name("N");
    add_sky_options(app, o.sky, sites);
    add_installer_options(app, o.installer);
    add_time_options(app, o.tz);
    add_sites_file_options(app, o.sites_file, sites);
    add_handover_options(app, o.handover, sites);
    add_outage_window_options(app, o.outage_window);
    add_presentation_options(app, o.presentation);
}

}  // namespace

std::variant<Request, Finished> parse_command_line(int argc, const char* const* argv) {
    CLI::App app{"Where to point a satellite dish: azimuth, elevation, magnetic azimuth, LNB skew, "
                 "for one site or a file of sites.",
                 "veldaro-aim"};
    app.set_version_flag("--version", std::string("veldaro-aim ") + VELDARO_AIM_VERSION);
    Flags o;
    add_options(app, o);
    lay_out_help(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Finished{app.help(), 0};
    } catch (const CLI::CallForVersion& v) {
        return Finished{std::string(v.what()) + "\n", 0};
    } catch (const CLI::ParseError& e) {
        const std::optional<std::string> unknown = unknown_option_message(app, argc, argv);
        return Finished{"veldaro-aim: " + unknown.value_or(e.what()) + "\nRun with --help for the options.\n",
                        EXIT_BAD_USAGE};
    }
    if (!o.site && !o.sites) {
        return Finished{"veldaro-aim: give a site with --site POSITION or a file of sites with --sites FILE\n"
                        "Run with --help for the options.\n",
                        EXIT_BAD_USAGE};
    }
    return request_of(o);
}

}  // namespace veldaro::aim
