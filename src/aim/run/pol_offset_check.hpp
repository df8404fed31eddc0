// The polarisation offsets given, checked against the satellites before
// any site is worked out: an offset for a slot no satellite stands at, or a
// second one for a slot, would otherwise change nothing without a word.
#pragma once

#include "aim/run/part.hpp"

#include <vector>

#include "aim/geometry/satellite.hpp"
#include "aim/input/pol_offsets_file.hpp"

namespace veldaro::aim {

// The file's offsets, then the command line's: each for a slot of
// `satellites` (the list's and those chosen), each slot once. A DataError
// for a line of the file, a UsageError for an option, each "WHERE: what is
// wrong; what to give" (the nearest slot, the place of the first offset).
std::vector<PolOffset> checked_pol_offsets(std::vector<PolOffset> from_file,
                                           const std::vector<PolOffset>& from_command_line,
                                           const std::vector<Satellite>& satellites);

}  // namespace veldaro::aim
