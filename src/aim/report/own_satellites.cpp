#include "aim/report/own_satellites.hpp"

namespace veldaro::aim {

std::span<const PreparedSatellite> OwnSatellites::of(const std::string& text, const SatelliteFinder& find,
                                                     double utc_s) {
    auto known = found_.find(text);
    if (known == found_.end()) {
        Satellite satellite = find(text);
        if (found_.size() == MOST_KEPT) found_.clear();
        known = found_.emplace(text, Found{std::move(satellite), {}}).first;
        known->second.prepared = prepared_satellite(known->second.satellite, utc_s);
    }
    return {&known->second.prepared, 1};
}

}  // namespace veldaro::aim
