// The satellites that sites choose in their own column (a slot such as
// 19.2E or a name of the list), each found and prepared once by a worker
// and kept for the sites after it: an office's customers share a few.
#pragma once

#include "aim/report/part.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "aim/geometry/satellite.hpp"
#include "aim/report/satellites_at.hpp"

namespace veldaro::aim {

// The satellite a column's text names; a ParseError saying why there is none.
using SatelliteFinder = std::function<Satellite(std::string_view)>;

class OwnSatellites {
public:
    // The one satellite `text` names, where it is at `utc_s` (the same at
    // every call: it is kept for the sites after), valid until the next call.
    const SatellitesAt& of(const std::string& text, const SatelliteFinder& find, double utc_s);

private:
    struct Found {
        Found(Satellite s, double utc_s) : satellite{std::move(s)}, at(satellite, utc_s) {}
        std::vector<Satellite> satellite;  // one
        SatellitesAt at;  // points into `satellite`
    };
    // Bounded, for a file whose every row names another.
    static constexpr std::size_t MOST_KEPT = 1024;
    std::unordered_map<std::string, Found> found_;  // its elements stay where they are
};

}  // namespace veldaro::aim
