// The heading of the program's own csv output, known whole, so that a
// report fed back as a sites file is read as the sites it was made of: its
// declination column is a result, not a given value, and its rows for one
// site (one for each satellite) are that site once. Kept columns come first.
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <vector>

namespace veldaro::aim {

// True for the whole heading as the csv output writes it, with or without
// the declination_source column (written before it was), any kept columns
// before it, and the obstacle's and the installer's columns where they stand.
bool is_report_heading(const std::vector<std::string>& fields);

}  // namespace veldaro::aim
