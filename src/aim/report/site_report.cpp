#include "aim/report/site_report.hpp"

#include <algorithm>

#include "aim/geometry/angles.hpp"
#include "aim/geometry/sphere_pointing.hpp"
#include "aim/input/name_text.hpp"
#include "aim/report/obstructions.hpp"
#include "aim/sky/magnetic_model.hpp"

namespace veldaro::aim {

namespace {

void choose_declination(const SiteInput& site, const ReportSettings& settings, const DeclinationModel* model,
                        SiteReport& report) {
    report.declination_from_model = false;
    if (site.declination_deg) {
        report.declination_deg = *site.declination_deg;
    } else if (settings.declination_deg) {
        report.declination_deg = *settings.declination_deg;
    } else {
        report.declination_deg = model->declination(settings.year, site.position.latitude.degrees,
                                                    site.position.longitude.degrees, site.height_m);
        report.declination_from_model = true;
    }
}

SatelliteResult pointed(const SiteFrame& frame, const std::optional<Site>& sphere, const PreparedSatellite& satellite) {
    SatelliteResult r;
    r.satellite = &satellite;
    r.longitude_east = satellite.longitude_east;
    if (!sphere) {
        const Pointing p = wgs84_pointing(frame, satellite.orbit);
        r.azimuth_deg = p.azimuth_deg;
        r.elevation_deg = p.elevation_deg;
        r.skew_deg = p.skew_deg;
        r.range_km = p.range_km;
        r.delay_ms = p.delay_ms;
    } else {
        const SphereAngles a = sphere_pointing(*sphere, *satellite.satellite);
        r.azimuth_deg = a.azimuth_deg;
        r.elevation_deg = a.elevation_deg;
    }
    return r;
}

// Azimuth from north clockwise; elevation highest first.
void sort_satellites(SortOrder order, std::vector<SatelliteResult>& satellites) {
    if (order == SortOrder::Azimuth) {
        std::stable_sort(satellites.begin(), satellites.end(),
                         [](const SatelliteResult& a, const SatelliteResult& b) { return a.azimuth_deg < b.azimuth_deg; });
    } else if (order == SortOrder::Elevation) {
        std::stable_sort(satellites.begin(), satellites.end(), [](const SatelliteResult& a, const SatelliteResult& b) {
            return a.elevation_deg > b.elevation_deg;
        });
    }
}

}  // namespace

std::vector<PreparedSatellite> prepare_satellites(const std::vector<Satellite>& satellites) {
    std::vector<PreparedSatellite> prepared;
    prepared.reserve(satellites.size());
    for (const Satellite& s : satellites) {
        PreparedSatellite p;
        p.satellite = &s;
        p.longitude_east = east_longitude(s);
        p.orbit = orbit_point(p.longitude_east);
        p.label = name_as_utf8(s.name);
        prepared.push_back(std::move(p));
    }
    return prepared;
}

void compute_site_report(const SiteInput& site, const std::vector<PreparedSatellite>& satellites,
                         const ReportSettings& settings, const DeclinationModel* model, SiteReport& report) {
    report.site = &site;
    report.model = settings.model;
    report.year = settings.year;
    report.min_elevation_deg = settings.min_elevation_deg;
    report.obstructions = settings.obstructions;
    report.presentation = settings.presentation;
    report.satellites.clear();
    report.left_out = 0;
    report.any_above_horizon = false;
    choose_declination(site, settings, model, report);
    set_true_skyline(settings.obstructions, report.declination_deg, report.skyline);
    const Skyline* skyline = report.skyline ? &*report.skyline : nullptr;
    const SiteFrame frame = wgs84_site(site.position.latitude.degrees, site.position.longitude.degrees,
                                       site.height_m);
    const std::optional<Site> sphere =
        settings.model == EarthModel::Sphere ? std::optional(sphere_site(site.position)) : std::nullopt;
    for (const PreparedSatellite& satellite : satellites) {
        SatelliteResult r = pointed(frame, sphere, satellite);
        r.magnetic_azimuth_deg = full_circle(r.azimuth_deg - report.declination_deg);
        r.visible = r.elevation_deg >= settings.min_elevation_deg;
        if (settings.obstructions) apply_obstructions(*settings.obstructions, skyline, r);
        report.any_above_horizon = report.any_above_horizon || r.elevation_deg >= 0;
        if (r.visible || !settings.visible_only) report.satellites.push_back(r);
        else ++report.left_out;
    }
    sort_satellites(settings.presentation.sort, report.satellites);
}

}  // namespace veldaro::aim
