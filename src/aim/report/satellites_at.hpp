// The satellites of a run where they are at one moment: each with what
// every site needs of it, and their places in rows for the look angles,
// worked out once for all the sites of that moment.
#pragma once

#include "aim/report/part.hpp"

#include <string>
#include <vector>

#include "aim/geometry/satellite.hpp"
#include "aim/geometry/wgs84_pointing.hpp"

namespace veldaro::aim {

struct PreparedSatellite {
    const Satellite* satellite = nullptr;
    OrbitPoint position;        // at the moment: earth-centred, earth-fixed, metres
    double longitude_east = 0;  // of the point below `position`, -180 (exclusive) to 180
    std::string label;          // the name as UTF-8
};

class SatellitesAt {
public:
    SatellitesAt() = default;
    // At `utc_s` (seconds since 1970, UTC). Points into `satellites`, which must outlive it.
    SatellitesAt(const std::vector<Satellite>& satellites, double utc_s);
    SatellitesAt(const SatellitesAt&) = delete;  // the results point into `prepared`
    SatellitesAt& operator=(const SatellitesAt&) = delete;

    double utc_s() const { return utc_s_; }
    const std::vector<PreparedSatellite>& prepared() const { return prepared_; }
    const OrbitRows& rows() const { return rows_; }  // rows()[i] is prepared()[i]'s place

private:
    double utc_s_ = 0;
    std::vector<PreparedSatellite> prepared_;
    OrbitRows rows_;
};

}  // namespace veldaro::aim
