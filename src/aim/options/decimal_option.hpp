// Whole-number options are written in decimal, as people write numbers:
// "08" is eight, and "0x8" or "0o10" are not numbers (CLI11 alone reads
// them as hexadecimal and octal, and "08" as a bad octal).
#pragma once

#include "aim/options/part.hpp"

#include <CLI/CLI.hpp>

namespace veldaro::aim {

// Refuses an empty value and a number that is not decimal digits alone, and
// hands digits on without leading zeros; to be given before the option's
// range check.
const CLI::Validator& decimal_digits();

}  // namespace veldaro::aim
