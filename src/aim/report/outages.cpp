#include "aim/report/outages.hpp"

#include "aim/geometry/wgs84_pointing.hpp"
#include "aim/sky/sun_sky.hpp"

namespace veldaro::aim {

std::vector<SatelliteOutages> find_outages(const SiteReport& report, const OutageRequest& request, bool every_one) {
    const SitePosition& p = report.site->position;
    const SiteFrame frame = wgs84_site(p.latitude.degrees, p.longitude.degrees, report.site->height_m);
    const SunSky sky(request.year, frame.position);
    const double threshold = outage_threshold_deg(request.dish_m, request.frequency_ghz);
    std::vector<SatelliteOutages> found;
    for (const SatelliteResult& r : report.satellites) {
        if (!(r.visible || (every_one && r.elevation_deg > 0 && !r.blocked))) continue;
        found.push_back({&r, sun_outages(sky, satellite_direction(frame, r.satellite->orbit), threshold)});
    }
    return found;
}

}  // namespace veldaro::aim
