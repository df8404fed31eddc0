// The settings an installer turns rather than the beam's direction: the
// skew seen from a chosen side with the satellite's own polarisation tilt,
// an offset dish's face, a motorised mount's axes and motor angles, and the
// moments the sun stands at each satellite's azimuth. Numbers only.
#pragma once

#include "aim/report/part.hpp"

#include <optional>
#include <vector>

#include "aim/geometry/dish_mount.hpp"
#include "aim/geometry/skew.hpp"
#include "aim/input/pol_offsets_file.hpp"
#include "aim/input/time_zone.hpp"
#include "aim/sky/sun_aim.hpp"

namespace veldaro::aim {

struct SiteReport;
struct SiteFrame;

// The local day to look for the sun in, and the zone its times are written in.
struct SunAimDay {
    UtcInterval interval;
    TimeZone zone;
};

// What holds for every site of a run; each part absent when not asked for.
struct InstallerSettings {
    std::optional<SkewView> skew_view;     // none: behind, and no skew_view column
    std::optional<std::vector<PolOffset>> pol_offsets;  // none: no offset columns
    std::optional<double> dish_offset_deg;  // 0 to MAX_DISH_OFFSET_DEG
    bool motor_mount = false;
    std::optional<SunAimDay> sun_aim;
};

// The offset for a slot: the last one given within 0.005 degree of it, else 0.
double pol_offset_for(const std::vector<PolOffset>& offsets, double longitude_east);

// One satellite's settings; a setting the satellite cannot use (not
// visible, or no skew from the 1994 sphere) stays empty.
struct InstallerResult {
    double pol_offset_deg = 0;
    std::optional<double> lnb_skew_deg;
    std::optional<OffsetDishFace> face;
    std::optional<double> motor_angle_deg;
    std::vector<SunAim> sun_aims;  // visible satellites only
    bool operator==(const InstallerResult&) const = default;
};

// The report's skews turned into the chosen view, and each satellite's
// settings filled in; the polar mount once for the site.
void add_installer_results(const InstallerSettings& settings, const SiteFrame& frame, SiteReport& report);

}  // namespace veldaro::aim
