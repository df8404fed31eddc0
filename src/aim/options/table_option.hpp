// An option given to CLI11 as the table of options writes it: its names,
// its line of --help, its value's name and, for one that takes one of a set
// of words, the check that it is one of them. The caller adds what ties it
// to other options (needs, excludes) and the checks of a value to type,
// such as that whole numbers are written in decimal, as people write them:
// "08" is eight, and "0x8" or "0o10" are not numbers (CLI11 alone reads
// them as hexadecimal and octal, and "08" as a bad octal).
#pragma once

#include "aim/options/part.hpp"

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>
#include <type_traits>

#include "aim/options/option_table.hpp"

namespace veldaro::aim {

// The description, the value's name and a OneOf row's check.
void describe_option(CLI::Option& option, const OptionRow& row);

// A flag for a bool, else an option taking a value.
template <class T>
CLI::Option* add_table_option(CLI::App& app, std::string_view long_name, T& value) {
    const OptionRow& row = option_row(long_name);
    CLI::Option* option = nullptr;
    if constexpr (std::is_same_v<T, bool>) {
        option = app.add_flag(std::string(row.names), value);
    } else {
        option = app.add_option(std::string(row.names), value);
    }
    describe_option(*option, row);
    return option;
}

// Refuses an empty value and a number that is not decimal digits alone, and
// hands digits on without leading zeros; to be given before the option's
// range check.
const CLI::Validator& decimal_digits();

}  // namespace veldaro::aim
