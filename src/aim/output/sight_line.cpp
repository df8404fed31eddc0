#include "aim/output/sight_line.hpp"

#include <cmath>

namespace veldaro::aim {

std::optional<SightEnd> sight_line(const ReportSettings& settings, const SitePointing& pointing,
                                   const SatelliteResult& satellite) {
    if (satellite.state == SkyState::BelowHorizon) return std::nullopt;
    const SitePosition& p = pointing.site->position;
    if (satellite.elevation_deg >= 90) {
        const double rise = settings.sight_length_m;
        return SightEnd{p.latitude.degrees, std::remainder(p.longitude.degrees, 360.0), rise,
                        pointing.site->height_m + rise};
    }
    return sight_end(p.latitude.degrees, p.longitude.degrees, pointing.site->height_m, satellite.azimuth_deg,
                     satellite.elevation_deg, settings.sight_length_m);
}

}  // namespace veldaro::aim
