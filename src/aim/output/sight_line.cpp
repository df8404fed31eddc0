#include "aim/output/sight_line.hpp"

#include <cmath>

namespace veldaro::aim {

SightEnd sight_line(const SiteReport& report, const SatelliteResult& satellite) {
    const SitePosition& p = report.site->position;
    if (std::fabs(satellite.elevation_deg) >= 90) {
        const double rise = std::copysign(report.sight_length_m, satellite.elevation_deg);
        return {p.latitude.degrees, std::remainder(p.longitude.degrees, 360.0), rise, report.site->height_m + rise};
    }
    return sight_end(p.latitude.degrees, p.longitude.degrees, report.site->height_m, satellite.azimuth_deg,
                     satellite.elevation_deg, report.sight_length_m);
}

}  // namespace veldaro::aim
