#include "aim/report/outages.hpp"

#include <chrono>
#include <cmath>

#include "aim/geometry/wgs84_pointing.hpp"
#include "aim/sky/sun_sky.hpp"

namespace veldaro::aim {

namespace {

int utc_year(double utc_s) {
    const auto day = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(
        static_cast<long long>(std::floor(utc_s)))));
    return int(std::chrono::year_month_day(day).year());
}

// An outage lasts minutes, so its closest approach is within an hour of its start.
constexpr double HOUR_S = 3600;

}  // namespace

YearSpan outage_years(const OutageRequest& request) {
    if (!request.window) return {request.year, request.year};
    return {utc_year(request.window->start_s), utc_year(request.window->end_s + HOUR_S)};
}

std::vector<SatelliteOutages> find_outages(const SitePointing& pointing, const OutageRequest& request, bool every_one) {
    const SitePosition& p = pointing.site->position;
    const SiteFrame frame = wgs84_site(p.latitude.degrees, p.longitude.degrees, pointing.site->height_m);
    std::vector<SunSky> skies;
    const YearSpan years = outage_years(request);
    for (int year = years.first; year <= years.last; ++year) skies.emplace_back(year, frame.position);
    const double threshold = outage_threshold_deg(request.dish_m, request.frequency_ghz);
    std::vector<SatelliteOutages> found;
    for (const SatelliteResult& r : pointing.satellites) {
        if (!(r.visible || (every_one && r.elevation_deg > 0 && !r.blocked))) continue;
        SatelliteOutages s{&r, {}};
        const Vector3 direction = satellite_direction(frame, r.satellite->position);
        for (const SunSky& sky : skies) {
            for (const SunOutage& o : sun_outages(sky, direction, threshold)) {
                if (!request.window || (o.start_s >= request.window->start_s && o.start_s < request.window->end_s)) {
                    s.outages.push_back(o);
                }
            }
        }
        found.push_back(std::move(s));
    }
    return found;
}

}  // namespace veldaro::aim
