#include "aim/site_report.hpp"

#include "aim/declination.hpp"
#include "aim/sphere_pointing.hpp"
#include "aim/wgs84_pointing.hpp"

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

}  // namespace

void compute_site_report(const SiteInput& site, const std::vector<Satellite>& satellites,
                         const ReportSettings& settings, const DeclinationModel* model, SiteReport& report) {
    report.site = &site;
    report.model = settings.model;
    report.year = settings.year;
    report.min_elevation_deg = settings.min_elevation_deg;
    report.satellites.clear();
    choose_declination(site, settings, model, report);
    const SiteFrame frame = wgs84_site(site.position.latitude.degrees, site.position.longitude.degrees,
                                       site.height_m);
    for (const Satellite& satellite : satellites) {
        SatelliteResult r;
        r.satellite = &satellite;
        r.longitude_east = east_longitude(satellite);
        if (settings.model == EarthModel::Wgs84) {
            const Pointing p = wgs84_pointing(frame, r.longitude_east);
            r.azimuth_deg = p.azimuth_deg;
            r.elevation_deg = p.elevation_deg;
            r.skew_deg = p.skew_deg;
            r.range_km = p.range_km;
            r.delay_ms = p.delay_ms;
        } else {
            const SphereAngles a = sphere_pointing(site.position, satellite);
            r.azimuth_deg = a.azimuth_deg;
            r.elevation_deg = a.elevation_deg;
        }
        r.magnetic_azimuth_deg = full_circle(r.azimuth_deg - report.declination_deg);
        r.visible = r.elevation_deg >= settings.min_elevation_deg;
        if (r.visible || !settings.visible_only) report.satellites.push_back(r);
    }
}

}  // namespace veldaro::aim
