// The command line's options for what the installer hands over: the page
// of the site, the lines of sight for a map, and the chart's form.
#pragma once

#include "aim/options/part.hpp"

#include <optional>
#include <string>

#include "aim/core/output_forms.hpp"
#include "aim/options/cli_names.hpp"
#include "aim/options/handover_request.hpp"

namespace veldaro::aim {

struct HandoverFlags {
    std::optional<std::string> site_page_path;  // --report FILE.html
    std::optional<std::string> report_dir;   // --report-dir DIR
    std::optional<std::string> report_name;  // --report-name COLUMN
    std::optional<std::string> paper;
    std::optional<std::string> kml;  // --kml FILE
    std::optional<double> sight_length_m;
    std::string chart_form = "strip";  // --chart
};

void add_handover_options(CLI::App& app, HandoverFlags& o, CLI::Option* sites);

// The values typed; a UsageError naming the option that is wrong.
HandoverRequest handover_request_of(const HandoverFlags& f, bool batch, OutputFormat format);

}  // namespace veldaro::aim
