// One site's answer: the declination used and, for each satellite, where to
// point the dish; numbers only. The writers (table, csv, json, the chart)
// format this and nothing else.
#pragma once

#include "aim/report/part.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "aim/geometry/line_of_sight.hpp"
#include "aim/geometry/satellite.hpp"
#include "aim/geometry/skyline.hpp"
#include "aim/geometry/wgs84_pointing.hpp"
#include "aim/input/site_input.hpp"
#include "aim/report/installer.hpp"
#include "aim/report/presentation.hpp"

namespace veldaro::aim {

class DeclinationModel;
struct Obstructions;

enum class EarthModel { Wgs84, Sphere };

// Where a site's declination came from: the magnetic model, the command
// line's --declination DEG, or the site's own column in a sites file.
enum class DeclinationOrigin { Model, Given, File };

// What holds for every site of a run.
struct ReportSettings {
    EarthModel model = EarthModel::Wgs84;
    std::optional<double> declination_deg;  // --declination DEG; none means the model
    bool declination_over_sites = false;    // typed on the command line: it wins over a site's own
    double year = 0;                        // the model's date, a decimal year
    double min_elevation_deg = 10;
    bool visible_only = false;
    const Obstructions* obstructions = nullptr;  // none given: null
    const InstallerSettings* installer = nullptr;  // none asked for: null
    double sight_length_m = DEFAULT_SIGHT_LENGTH_M;  // the lines of sight drawn on a map
    Presentation presentation;
};

// A satellite with what every site needs of it, worked out once per run.
struct PreparedSatellite {
    const Satellite* satellite = nullptr;
    double longitude_east = 0;
    OrbitPoint orbit;
    std::string label;  // the name as UTF-8
};

// Points into `satellites`, which must outlive the result.
std::vector<PreparedSatellite> prepare_satellites(const std::vector<Satellite>& satellites);
PreparedSatellite prepared_satellite(const Satellite& satellite);

// Where a satellite stands for the dish, decided once for every output:
// under the horizon (elevation below 0) first, then behind the skyline,
// then under the minimum elevation.
enum class SkyState { Ok, Low, Blocked, BelowHorizon };

struct SatelliteResult {
    const PreparedSatellite* satellite = nullptr;
    double longitude_east = 0;
    double azimuth_deg = 0;
    double elevation_deg = 0;
    double magnetic_azimuth_deg = 0;  // 0 to 360
    // The 1994 spherical model gives none of these.
    std::optional<double> skew_deg, range_km, delay_ms;
    bool visible = false;
    // With a skyline: elevation above it, and whether it stands behind it.
    std::optional<double> clearance_deg;
    bool blocked = false;
    SkyState state = SkyState::Low;
    // With --obstacle and --obstacle-height, for a visible satellite.
    std::optional<double> max_obstacle_m, min_obstacle_distance_m;
    // The installer's settings; the skew above is already in their view.
    InstallerResult installer;
    bool operator==(const SatelliteResult&) const = default;
};

struct SiteReport {
    const SiteInput* site = nullptr;
    EarthModel model = EarthModel::Wgs84;
    double declination_deg = 0;
    DeclinationOrigin declination_origin = DeclinationOrigin::Model;
    double year = 0;
    double min_elevation_deg = 10;
    const Obstructions* obstructions = nullptr;
    std::optional<Skyline> skyline;  // true azimuths, turned by the declination if need be
    double sight_length_m = DEFAULT_SIGHT_LENGTH_M;
    std::vector<SatelliteResult> satellites;  // in the order of presentation.sort
    std::size_t left_out = 0;                  // not visible, so not in `satellites` under --visible
    bool any_above_horizon = false;            // of every satellite asked for, shown or not
    Presentation presentation;
    // The installer's settings for every site, and a polar mount's axes here.
    const InstallerSettings* installer = nullptr;
    std::optional<PolarMount> polar_mount;
    // The satellites' places and look angles on the way to the results
    // above: buffers used again from site to site.
    OrbitRows orbit_rows;
    PointingRows pointing_rows;
    // Whether the results hold fields that obstructions or an installer fill in.
    bool extras_filled = false;
};

// `model` may be null when no declination comes from it. The results of a
// report used before are used again: a new one would be cleared whole on
// every row, which shows in a batch's time.
void compute_site_report(const SiteInput& site, std::span<const PreparedSatellite> satellites,
                         const ReportSettings& settings, const DeclinationModel* model, SiteReport& report);

}  // namespace veldaro::aim
