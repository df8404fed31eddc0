#include "aim/report/obstructions.hpp"

#include "aim/geometry/obstacle.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

void set_true_skyline(const Obstructions* o, double declination_deg, std::optional<Skyline>& skyline) {
    if (!o || !o->skyline) {
        skyline.reset();
    } else if (o->skyline_magnetic) {
        skyline = turned_by(*o->skyline, declination_deg);
    } else {
        skyline = *o->skyline;
    }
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
