#include "aim/options/presentation_options.hpp"

#include <CLI/CLI.hpp>

namespace veldaro::aim {

void add_presentation_options(CLI::App& app, PresentationFlags& o) {
    app.add_option("--units", o.units, "Heights and distances in metric (default, m) or imperial (ft) units")
        ->check(CLI::IsMember({"metric", "imperial"}))
        ->type_name("metric|imperial");
    app.add_flag("--wide", o.wide, "The table with every column: range, delay, clearance");
    app.add_option("--sort", o.sort, "The satellites in list order (default), by azimuth or by elevation")
        ->check(CLI::IsMember({"list", "azimuth", "elevation"}))
        ->type_name("list|azimuth|elevation");
    app.add_flag("--decimal-comma", o.decimal_comma,
                 "The csv with ; between fields and , in numbers, as de, fr, es, it, pt spreadsheets read it");
}

Presentation presentation_of(const PresentationFlags& o) {
    Presentation p;
    p.lengths = o.units == "imperial" ? LengthUnit::Foot : LengthUnit::Metre;
    p.wide = o.wide;
    p.decimal_comma = o.decimal_comma;
    p.sort = o.sort == "azimuth" ? SortOrder::Azimuth : o.sort == "elevation" ? SortOrder::Elevation : SortOrder::List;
    return p;
}

}  // namespace veldaro::aim
