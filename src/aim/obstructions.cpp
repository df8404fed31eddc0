#include "aim/obstructions.hpp"

#include "aim/obstacle.hpp"
#include "aim/site_report.hpp"

namespace veldaro::aim {

const Skyline* true_skyline(const Obstructions& o, double declination_deg, std::optional<Skyline>& turned) {
    if (!o.skyline) return nullptr;
    if (!o.skyline_magnetic) return &*o.skyline;
    turned = turned_by(*o.skyline, declination_deg);
    return &*turned;
}

void apply_obstructions(const Obstructions& o, const Skyline* skyline, SatelliteResult& r) {
    if (skyline) {
        r.clearance_deg = r.elevation_deg - skyline_elevation(*skyline, r.azimuth_deg);
        r.blocked = *r.clearance_deg < 0;
        if (r.blocked) r.visible = false;
    }
    if (!r.visible || r.elevation_deg <= 0) return;
    if (o.obstacle_distance_m) r.max_obstacle_m = max_obstacle_height(r.elevation_deg, *o.obstacle_distance_m);
    if (o.obstacle_height_m) r.min_obstacle_distance_m = min_obstacle_distance(r.elevation_deg, *o.obstacle_height_m);
}

}  // namespace veldaro::aim
