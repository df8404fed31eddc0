// What stands in the way at a site, as the run was told: the skyline
// measured there (true or compass azimuths), and an obstacle at a distance or
// of a height in each satellite's direction.
#pragma once

#include "aim/report/part.hpp"

#include <optional>

#include "aim/geometry/skyline.hpp"

namespace veldaro::aim {

struct SatelliteResult;

struct Obstructions {
    std::optional<Skyline> skyline;
    bool skyline_magnetic = false;            // compass azimuths, turned by the site's declination
    std::optional<double> obstacle_distance_m;  // --obstacle: how tall may it be there
    std::optional<double> obstacle_height_m;    // --obstacle-height: how far off must it be
};

// The skyline in true azimuths for a site with this declination, into
// `skyline` (whose buffer is used again from site to site); nothing without
// obstructions or a skyline.
void set_true_skyline(const Obstructions* o, double declination_deg, std::optional<Skyline>& skyline);

// The clearance over the skyline (a satellite under it is blocked, and so
// not visible), then for a visible satellite the obstacle's height or distance.
void apply_obstructions(const Obstructions& o, const Skyline* skyline, SatelliteResult& r);

}  // namespace veldaro::aim
