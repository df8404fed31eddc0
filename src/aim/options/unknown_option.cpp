#include "aim/options/unknown_option.hpp"

#include <CLI/CLI.hpp>

#include <limits>
#include <string_view>
#include <vector>

#include "aim/input/nearest_words.hpp"

namespace veldaro::aim {

namespace {

// Shorter is nearer. A known name that starts the typed one ("sat" of
// "satellite") or that the typed one starts ("visible" of "vis") is nearest
// of all: the person knew the option and said more, or less.
std::size_t nearness(std::string_view typed, std::string_view known) {
    constexpr std::size_t SHORTEST_PREFIX = 3;
    const bool prefix = std::min(typed.size(), known.size()) >= SHORTEST_PREFIX &&
                        (typed.starts_with(known) || known.starts_with(typed));
    return prefix ? 0 : edit_distance(typed, known);
}

std::string nearest_option(const CLI::App& app, std::string_view typed) {
    std::string best;
    std::size_t best_distance = std::numeric_limits<std::size_t>::max();
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            const std::size_t d = nearness(typed, name);
            if (d < best_distance) {
                best = name;
                best_distance = d;
            }
        }
    }
    return best;
}

}  // namespace

std::optional<std::string> unknown_option_message(const CLI::App& app, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (!argument.starts_with("--") || argument.size() < 3) continue;
        const std::string name(argument.substr(2, argument.find('=') - 2));
        if (app.get_option_no_throw("--" + name) != nullptr) continue;
        return "unknown option --" + name + "; did you mean --" + nearest_option(app, name) + "?";
    }
    return std::nullopt;
}

}  // namespace veldaro::aim
