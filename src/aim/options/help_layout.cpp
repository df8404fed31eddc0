#include "aim/options/help_layout.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "aim/core/word_wrap.hpp"
#include "aim/options/option_table.hpp"

namespace veldaro::aim {

namespace {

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
        std::optional<OptionGroup> group;
        for (const OptionRow& row : option_rows()) {
            if (row.group != group) out += "\n" + std::string(group_heading(row.group)) + ":\n";
            group = row.group;
            out += make_option(app->get_option(std::string(row.long_name())), false);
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
    for (const OptionRow& row : option_rows()) {
        const std::string name(row.long_name());
        CLI::Option* o = app.get_option_no_throw(name);
        if (o == nullptr) throw std::logic_error("--help lists " + name + ", which is no option");
        o->group(std::string(group_heading(row.group)));
        ++placed;
    }
    if (placed != app.get_options().size()) throw std::logic_error("an option is in no group of --help");
    app.formatter(std::make_shared<HelpFormatter>());
}

}  // namespace veldaro::aim
