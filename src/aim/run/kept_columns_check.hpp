// The columns kept from a sites file, checked against the output's own
// before any site is worked out: a kept "satellite" beside the output's
// would give the csv two columns of one name, and a program reading it the
// wrong one.
#pragma once

#include "aim/run/part.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace veldaro::aim {

// A UsageError naming --keep for a kept name that is one of `csv_header`'s
// (case aside, as a spreadsheet's lookup ignores it); `file` names the
// sites file for the message.
void check_kept_columns(const std::vector<std::string>& kept, std::string_view csv_header, const std::string& file);

}  // namespace veldaro::aim
