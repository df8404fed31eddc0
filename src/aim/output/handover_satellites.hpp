// The satellites a site's handover shows: each one chosen with --sat, or
// else those standing above the minimum elevation (visible, or behind the
// skyline), in the table's order.
#pragma once

#include "aim/output/part.hpp"

#include <cstddef>
#include <vector>

#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

struct HandoverSatellites {
    std::vector<const SatelliteResult*> shown;  // in the pointing's order
    std::size_t left_out = 0;                   // chosen, but beyond the limit
    bool one_by_one = false;                    // each named, not found above the minimum
};

// `one_by_one`: the satellites were named with --sat, so each is shown,
// however low. At most `limit` are shown: beyond it the lowest are left out.
HandoverSatellites handover_satellites(const ReportSettings& settings, const SitePointing& pointing, bool one_by_one,
                                       std::size_t limit);

}  // namespace veldaro::aim
