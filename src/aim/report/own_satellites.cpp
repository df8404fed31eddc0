#include "aim/report/own_satellites.hpp"

#include <tuple>

namespace veldaro::aim {

const SatellitesAt& OwnSatellites::of(const std::string& text, const SatelliteFinder& find, double utc_s) {
    auto known = found_.find(text);
    if (known == found_.end()) {
        Satellite satellite = find(text);
        if (found_.size() == MOST_KEPT) found_.clear();
        known = found_.emplace(std::piecewise_construct, std::forward_as_tuple(text),
                               std::forward_as_tuple(std::move(satellite), utc_s))
                    .first;
    }
    return known->second.at;
}

}  // namespace veldaro::aim
