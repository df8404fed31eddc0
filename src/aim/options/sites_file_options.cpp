#include "aim/options/sites_file_options.hpp"

#include <CLI/CLI.hpp>

#include "aim/core/errors.hpp"
#include "aim/options/table_option.hpp"
#include "aim/options/usage_error.hpp"

namespace veldaro::aim {

namespace {

char delimiter_named(const std::string& text) {
    if (text == "," || text == "comma") return ',';
    if (text == ";" || text == "semicolon") return ';';
    if (text == "\t" || text == "tab") return '\t';
    throw UsageError("--delimiter '" + text + "': give , ; or tab");
}

TextEncoding encoding_named(const std::string& text) {
    if (text == "utf-8") return TextEncoding::Utf8;
    if (text == "windows-1252") return TextEncoding::Windows1252;
    if (text == "latin-1") return TextEncoding::Latin1;
    if (text == "utf-16") return TextEncoding::Utf16;
    throw UsageError("--encoding '" + text + "': give utf-8, windows-1252, latin-1 or utf-16");
}

}  // namespace

void add_sites_file_options(CLI::App& app, SitesFileFlags& o, CLI::Option* sites) {
    add_table_option(app, "--columns", o.columns)->needs(sites);
    add_table_option(app, "--keep", o.keep)->needs(sites);
    add_table_option(app, "--delimiter", o.delimiter)->needs(sites);
    add_table_option(app, "--skip-rows", o.skip_rows)
        ->transform(decimal_digits())
        ->check(CLI::Range(0L, 1000000L))
        ->needs(sites);
    add_table_option(app, "--encoding", o.encoding)->needs(sites);
    add_table_option(app, "--sheet", o.sheet)->needs(sites);
    add_table_option(app, "--keep-going", o.keep_going)->needs(sites);
}

SitesFileRequest sites_file_request_of(const SitesFileFlags& f) {
    SitesFileRequest r;
    r.keep_going = f.keep_going;
    r.file.skip_rows = f.skip_rows;
    r.sheet = f.sheet;
    if (f.delimiter) r.file.delimiter = delimiter_named(*f.delimiter);
    if (f.encoding) r.file.encoding = encoding_named(*f.encoding);
    try {
        if (f.columns) r.file.columns = parse_column_choices(*f.columns);
    } catch (const ParseError& e) {
        throw UsageError("--columns '" + *f.columns + "': " + e.what());
    }
    try {
        if (f.keep) r.file.keep = parse_column_list(*f.keep);
    } catch (const ParseError& e) {
        throw UsageError("--keep '" + *f.keep + "': " + e.what());
    }
    return r;
}

}  // namespace veldaro::aim
