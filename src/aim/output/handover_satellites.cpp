#include "aim/output/handover_satellites.hpp"

#include <algorithm>

namespace veldaro::aim {

HandoverSatellites handover_satellites(const ReportSettings& settings, const SitePointing& pointing, bool one_by_one,
                                       std::size_t limit) {
    HandoverSatellites chosen;
    chosen.one_by_one = one_by_one;
    for (const SatelliteResult& r : pointing.satellites) {
        if (one_by_one || r.visible || (r.blocked && r.elevation_deg >= settings.min_elevation_deg)) {
            chosen.shown.push_back(&r);
        }
    }
    if (chosen.shown.size() > limit) {
        // The highest kept, then back in the pointing's order.
        const auto higher = [](const SatelliteResult* a, const SatelliteResult* b) {
            return a->elevation_deg > b->elevation_deg;
        };
        std::stable_sort(chosen.shown.begin(), chosen.shown.end(), higher);
        chosen.left_out = chosen.shown.size() - limit;
        chosen.shown.resize(limit);
        std::sort(chosen.shown.begin(), chosen.shown.end());
    }
    return chosen;
}

}  // namespace veldaro::aim
