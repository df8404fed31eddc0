// Writes the two files made from veldaro-aim's table of options when the
// program is built: the manual page's source with its OPTIONS paragraphs
// in place of the template's marker line, and the bash completion with its
// cases for the options' values and its list of options in place of its
// template's markers.
//   aim_option_pages manual TEMPLATE OUTPUT
//   aim_option_pages completion TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "aim/options/option_table.hpp"

namespace veldaro::aim {
namespace {

// The template's lines that the table's text replaces.
constexpr std::string_view MANUAL_MARKER = ".\\\" OPTION TABLE";
constexpr std::string_view CASES_MARKER = "@VALUE_CASES@";
constexpr std::string_view OPTIONS_MARKER = "@OPTIONS@";

std::string roff_hyphens(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '-') out += '\\';
        out += c;
    }
    return out;
}

// The tag line under .TP: the names bold, the value's name italic.
std::string manual_tag(const OptionRow& row) {
    std::vector<std::string> names;
    std::istringstream parts{std::string(row.names)};
    for (std::string name; std::getline(parts, name, ',');) names.push_back(roff_hyphens(name));
    if (!row.value.empty()) {
        if (names.size() != 1)
            throw std::logic_error(std::string(row.names) +
                                   ": one name for an option with a value");
        return ".BI " + names.front() + " \" " + roff_hyphens(row.value) + "\"";
    }
    if (names.size() == 1) return ".B " + names.front();
    std::string tag = ".BR";
    for (std::size_t i = 0; i < names.size(); ++i) tag += (i == 0 ? " " : " \", \" ") + names[i];
    return tag;
}

std::string manual_options() {
    std::string out;
    std::optional<OptionGroup> group;
    for (const OptionRow& row : option_rows()) {
        if (row.group != group) out += ".SS " + std::string(group_heading(row.group)) + "\n";
        group = row.group;
        out += ".TP\n" + manual_tag(row) + "\n" + std::string(row.manual) + "\n";
    }
    return out;
}

// The names of the options a case of the completion takes, as bash's
// alternatives, a few to a line.
std::string case_names(const std::vector<std::string_view>& names) {
    constexpr std::size_t PER_LINE = 6;
    std::string out = "        ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i % PER_LINE == 0 ? " | \\\n            " : " | ";
        out += names[i];
    }
    return out + ")\n";
}

std::string words_of(const OptionRow& row) {
    std::string out;
    for (const OptionWord& word : row.words) {
        if (word.text.find_first_of("' \t\\") != std::string_view::npos) {
            throw std::logic_error(std::string(row.names) +
                                   ": a word bash's -W would split: " + std::string(word.text));
        }
        out += (out.empty() ? "" : " ") + std::string(word.text);
    }
    return out;
}

std::vector<std::string_view> names_completed(Completion kind) {
    std::vector<std::string_view> names;
    for (const OptionRow& row : option_rows()) {
        if (row.completion == kind && !row.value.empty()) names.push_back(row.long_name());
    }
    return names;
}

// One case of the completion: the options' names, then what it does.
std::string completion_case(const std::vector<std::string_view>& names, const std::string& body) {
    std::string out = case_names(names);
    out += body;
    out += "            return\n            ;;\n";
    return out;
}

std::string completion_cases() {
    const std::string filenames = "            compopt -o filenames 2>/dev/null\n";
    const std::string candidates = "            mapfile -t COMPREPLY < <(";
    std::string out = completion_case(names_completed(Completion::File),
                                      filenames + candidates + "compgen -f -- \"$cur\")\n");
    out += completion_case(names_completed(Completion::Directory),
                           filenames + candidates + "compgen -d -- \"$cur\")\n");
    out += completion_case(
        names_completed(Completion::FileOrStandardInput),
        filenames + candidates + "compgen -f -- \"$cur\"; [[ -z $cur ]] && echo -)\n");
    for (const OptionRow& row : option_rows()) {
        if (row.completion != Completion::OneOf && row.completion != Completion::Suggested)
            continue;
        std::string body = candidates;
        body += "compgen -W '";
        body += words_of(row);
        body += "' -- \"$cur\")\n";
        out += completion_case({row.long_name()}, body);
    }
    // A value to type: nothing to offer, not even the options.
    out += completion_case(names_completed(Completion::None), "");
    out.pop_back();  // the marker's own line ends the last case
    return out;
}

// Every long option, a few to a line of the quoted list.
std::string option_list() {
    constexpr std::size_t PER_LINE = 8;
    std::string out;
    std::size_t count = 0;
    for (const OptionRow& row : option_rows()) {
        if (count > 0) out += count % PER_LINE == 0 ? "\n            " : " ";
        out += row.long_name();
        ++count;
    }
    return out;
}

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The template's one `marker`, a whole line or a word within one, replaced.
std::string replaced(std::string text, std::string_view marker, const std::string& by,
                     const std::string& path) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos || text.find(marker, at + 1) != std::string::npos) {
        throw std::runtime_error(path + ": expected one " + std::string(marker));
    }
    return text.replace(at, marker.size(), by);
}

std::string made(const std::string& what, const std::string& path) {
    const std::string text = read_all(path);
    if (what == "manual") {
        std::string options = manual_options();
        options.pop_back();  // the marker's own line ends the last paragraph
        return replaced(text, MANUAL_MARKER, options, path);
    }
    if (what == "completion") {
        return replaced(replaced(text, CASES_MARKER, completion_cases(), path), OPTIONS_MARKER,
                        option_list(), path);
    }
    throw std::runtime_error("make manual or completion, not " + what);
}

}  // namespace
}  // namespace veldaro::aim

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: aim_option_pages manual|completion TEMPLATE OUTPUT\n";
        return 2;
    }
    try {
        const std::string text = veldaro::aim::made(argv[1], argv[2]);
        std::ofstream out(argv[3], std::ios::binary);
        out << text;
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "aim_option_pages: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
