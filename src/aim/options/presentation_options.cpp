#include "aim/options/presentation_options.hpp"

#include "aim/options/table_option.hpp"

#include <CLI/CLI.hpp>

namespace veldaro::aim {

void add_presentation_options(CLI::App& app, PresentationFlags& o) {
    add_table_option(app, "--units", o.units);
    add_table_option(app, "--wide", o.wide);
    add_table_option(app, "--sort", o.sort);
    add_table_option(app, "--decimal-comma", o.decimal_comma);
}

Presentation presentation_of(const PresentationFlags& o) {
    Presentation p;
    p.lengths = option_word<LengthUnit>("--units", o.units);
    p.wide = o.wide;
    p.decimal_comma = o.decimal_comma;
    p.sort = option_word<SortOrder>("--sort", o.sort);
    return p;
}

}  // namespace veldaro::aim
