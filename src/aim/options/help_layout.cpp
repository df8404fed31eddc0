#include "aim/options/help_layout.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "aim/output/word_wrap.hpp"

namespace veldaro::aim {

namespace {

struct HelpGroup {
    const char* heading;
    std::vector<const char*> options;
};

// The groups in the order --help shows them, each option by its long name.
const std::array<HelpGroup, 8>& help_groups() {
    static const std::array<HelpGroup, 8> groups = {{
        {"Site", {"--site", "--name", "--height", "--declination", "--model", "--horizon", "--horizon-magnetic",
                  "--obstacle", "--obstacle-height"}},
        {"Satellites", {"--list", "--sat", "--min-elevation", "--visible", "--sort"}},
        {"Times", {"--date", "--tz"}},
        {"Outputs", {"--format", "--decimal-comma", "--wide", "--units", "--svg", "--chart", "--report", "--report-dir", "--report-name", "--paper", "--kml",
                     "--sight-length"}},
        {"Installer's settings", {"--skew-view", "--pol-offset", "--pol-offsets", "--dish-offset", "--mount",
                                  "--sun-aim"}},
        {"Sun outages", {"--sun-outage", "--dish", "--frequency", "--from", "--to"}},
        {"A file of sites", {"--sites", "--jobs", "--columns", "--keep", "--delimiter", "--skip-rows", "--encoding", "--sheet", "--keep-going"}},
        {"General", {"--help", "--version"}},
    }};
    return groups;
}

// The option's names and value: from here its text starts, on the same
// line when the names leave room, else on the next.
constexpr std::size_t TEXT_COLUMN = 28;

// The text in lines beside the names, the first on their line when
// `beside` holds.
void append_text(std::string& out, const std::string& text, bool beside) {
    for (const std::string& line : wrapped_words(text, TERMINAL_COLUMNS - TEXT_COLUMN)) {
        if (!beside) out += std::string(TEXT_COLUMN, ' ');
        out += line + '\n';
        beside = false;
    }
}

// Sorted: CLI11 keeps them in a set of pointers.
std::string option_names(const std::set<CLI::Option*>& options) {
    std::vector<std::string> names;
    names.reserve(options.size());
    for (const CLI::Option* o : options) names.push_back(o->get_name());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names) text += ' ' + n;
    return text;
}

class HelpFormatter final : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode /*mode*/) const override {
        std::string out;
        for (const std::string& line : wrapped_words(app->get_description(), TERMINAL_COLUMNS)) out += line + '\n';
        out += make_usage(app, std::move(name));
        for (const HelpGroup& group : help_groups()) {
            out += std::string("\n") + group.heading + ":\n";
            for (const char* option : group.options) out += make_option(app->get_option(option), false);
        }
        return out;
    }

    // The names, then the value's name as given to type_name: CLI11 would
    // add its checks' own words after a ':' (":{a4,letter}",
    // ":INT in [1972 - 2100]"), which each option's text says in words.
    std::string make_option_opts(const CLI::Option* opt) const override {
        if (opt->get_type_size() == 0) return "";
        std::string type = opt->get_type_name();
        type.resize(std::min(type.find(':'), type.size()));
        std::string text = type.empty() ? "" : " " + type;
        if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) text += " ...";
        return text;
    }

    // What the option needs and excludes goes under its text, in CLI11's words.
    std::string make_option(const CLI::Option* opt, bool is_positional) const override {
        std::string out = "  " + make_option_name(opt, is_positional) + make_option_opts(opt);
        const bool beside = out.size() + 1 <= TEXT_COLUMN;
        if (beside) out.resize(TEXT_COLUMN, ' ');
        else out += '\n';
        append_text(out, opt->get_description(), beside);
        if (out.back() != '\n') out.replace(out.find_last_not_of(' ') + 1, std::string::npos, "\n");
        if (!opt->get_needs().empty()) append_text(out, "Needs:" + option_names(opt->get_needs()), false);
        if (!opt->get_excludes().empty()) append_text(out, "Excludes:" + option_names(opt->get_excludes()), false);
        return out;
    }
};

}  // namespace

void lay_out_help(CLI::App& app) {
    std::size_t placed = 0;
    for (const HelpGroup& group : help_groups()) {
        for (const char* option : group.options) {
            CLI::Option* o = app.get_option_no_throw(option);
            if (o == nullptr) throw std::logic_error(std::string("--help lists ") + option + ", which is no option");
            o->group(group.heading);
            ++placed;
        }
    }
    if (placed != app.get_options().size()) throw std::logic_error("an option is in no group of --help");
    app.formatter(std::make_shared<HelpFormatter>());
}

}  // namespace veldaro::aim
